/*
 * Builds the tab buttons and the toolbar that holds them. A tab reports a resting pointer through
 * a single-shot timer that entering starts and leaving stops; clicks come from QAbstractButton.
 * The strip wraps each tab in a toolbar action, counts its tabs through those actions and uses the
 * count to decide whether it may be seen.
 */
#include "framework/docking/AutoHideStrip.h"

#include "framework/docking/DockSite.h"

#include <QAction>
#include <QMainWindow>
#include <QPainter>

namespace fw {
namespace {

constexpr int kRestMs = 300;
constexpr int kPadding = 8;

QString StripName(DockSide side)
{
  // Indexed by the value of side, so the order must match that of DockSide.
  static const char* const names[] = {"Left", "Top", "Right", "Bottom"};
  return QStringLiteral("AutoHideStrip%1").arg(QLatin1String(names[static_cast<int>(side)]));
}

} // namespace

AutoHideTab::AutoHideTab(const QString& text, DockSide side, QWidget* parent) : QAbstractButton(parent), m_side(side)
{
  setText(text);
  setFocusPolicy(Qt::NoFocus);
  m_rest.setSingleShot(true);
  m_rest.setInterval(kRestMs);
  connect(&m_rest, &QTimer::timeout, this, &AutoHideTab::rested);
}

QSize AutoHideTab::sizeHint() const
{
  // Measured as if the text ran across: 60 wide and 16 high gives 76 by 24, which is turned to 24
  // by 76 on a vertical side.
  const QSize along(fontMetrics().horizontalAdvance(text()) + 2 * kPadding, fontMetrics().height() + kPadding);
  return IsVertical(m_side) ? along.transposed() : along;
}

void AutoHideTab::enterEvent(QEvent* event)
{
  m_rest.start();
  update();
  QAbstractButton::enterEvent(event);
}

void AutoHideTab::leaveEvent(QEvent* event)
{
  m_rest.stop();
  update();
  QAbstractButton::leaveEvent(event);
}

void AutoHideTab::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  const QPalette& pal = palette();
  const bool hot = underMouse() || isDown();
  p.setPen(pal.color(QPalette::Dark));
  p.setBrush(hot ? pal.color(QPalette::Highlight).lighter(170) : pal.color(QPalette::Button));
  // The outline is drawn one pixel beyond the rectangle's width and height, so both are reduced to
  // keep it inside the tab.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  p.setBrush(pal.color(QPalette::Highlight));
  p.setPen(Qt::NoPen);
  p.drawRect(BandAlong(rect(), m_side, 3));
  p.setPen(pal.color(QPalette::ButtonText));
  if (IsVertical(m_side)) {
    // Moving the origin to the top right corner and turning by 90 degrees makes the text run
    // downwards; the text rectangle therefore swaps width and height.
    p.translate(width(), 0);
    p.rotate(90);
    p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, text());
  } else {
    p.drawText(rect(), Qt::AlignCenter, text());
  }
}

AutoHideStrip::AutoHideStrip(QMainWindow* frame, DockSide side) : QToolBar(frame), m_side(side)
{
  // QMainWindow saves and restores toolbars by object name, so each side needs its own fixed one.
  setObjectName(StripName(side));
  setMovable(false);
  setFloatable(false);
  setAllowedAreas(ToolBarAreaOf(side));
  toggleViewAction()->setVisible(false);
  setContextMenuPolicy(Qt::PreventContextMenu);
  // A break is added only when another bar is already docked there, so that the strip starts a
  // line of its own.
  if (HasDockedBarAt(*frame, ToolBarAreaOf(side), this))
    frame->addToolBarBreak(ToolBarAreaOf(side));
  frame->addToolBar(ToolBarAreaOf(side), this);
  setVisible(false);
}

AutoHideTab* AutoHideStrip::AddTab(const QString& text)
{
  auto* tab = new AutoHideTab(text, m_side, this);
  addWidget(tab);
  // Must follow addWidget: setVisible refuses to show a strip that has no tab yet.
  setVisible(true);
  return tab;
}

void AutoHideStrip::RemoveTab(AutoHideTab* tab)
{
  // The tab's action owns the tab and takes it along.
  for (QAction* action : actions())
    if (widgetForAction(action) == tab)
      delete action;
  setVisible(TabCount() > 0);
}

int AutoHideStrip::TabCount() const
{
  int count = 0;
  // Only actions that hold a tab count; any other action on the bar does not keep the strip
  // visible.
  for (QAction* action : actions())
    if (qobject_cast<AutoHideTab*>(widgetForAction(action)))
      ++count;
  return count;
}

void AutoHideStrip::setVisible(bool visible)
{
  QToolBar::setVisible(visible && TabCount() > 0);
}

} // namespace fw
