/*
 * Lays out and paints a pane's caption strip: free space for the title, then the pin and the close
 * button at the right. Title and focus state are read from the parent widget at each paint, so the
 * caption stores no copy that could go stale. Both buttons refuse the keyboard focus, so a click
 * on them does not take it from the pane's content. No click is connected here; the buttons are
 * handed out through Pin and Close.
 */
#include "framework/docking/PaneCaption.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

namespace fw {
namespace {

constexpr int kButton = 16;
constexpr int kMargin = 3;

void PaintButtonHover(QPainter& p, const QWidget& button)
{
  if (!button.underMouse() && !static_cast<const QAbstractButton&>(button).isDown())
    return;
  const QPalette& pal = button.palette();
  p.setPen(pal.color(QPalette::Dark));
  p.setBrush(pal.color(QPalette::Highlight).lighter(170));
  // A one-pixel outline reaches one pixel past the rectangle's width and height, so a 16 by 16
  // button passes 15 by 15 to keep its right and bottom edges visible.
  p.drawRect(button.rect().adjusted(0, 0, -1, -1));
}

} // namespace

PinButton::PinButton(QWidget* parent) : QAbstractButton(parent)
{
  setCheckable(true);
  setFocusPolicy(Qt::NoFocus);
  setToolTip(QStringLiteral("Auto Hide"));
}

QSize PinButton::sizeHint() const
{
  return QSize(kButton, kButton);
}

void PinButton::enterEvent(QEvent* event)
{
  // The hover frame depends on underMouse, so entering and leaving must each ask for a repaint.
  update();
  QAbstractButton::enterEvent(event);
}

void PinButton::leaveEvent(QEvent* event)
{
  update();
  QAbstractButton::leaveEvent(event);
}

void PinButton::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  PaintButtonHover(p, *this);
  const QColor ink = palette().color(QPalette::WindowText);
  p.setPen(QPen(ink, 1));
  p.setBrush(palette().color(QPalette::Base));
  // Drawn upright; a checked pin (the pane hides automatically) lies on its side.
  p.translate(width() / 2.0, height() / 2.0);
  // The origin is already at the centre, so the pin turns in place: the needle's tip at (0, 6.5)
  // goes to (-6.5, 0) and points left.
  if (isChecked())
    p.rotate(90);
  p.drawRect(QRectF(-2.5, -6.5, 5, 7));          // the head
  p.drawLine(QPointF(-5, 0.5), QPointF(5, 0.5)); // the collar
  p.drawLine(QPointF(0, 0.5), QPointF(0, 6.5));  // the needle
}

PaneCaption::PaneCaption(QWidget* pane) : QWidget(pane)
{
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  layout->setSpacing(2);
  layout->addStretch();
  m_pin = new PinButton(this);
  auto* close = new QToolButton(this);
  close->setAutoRaise(true);
  close->setFocusPolicy(Qt::NoFocus);
  close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, this));
  close->setIconSize(QSize(kButton - 4, kButton - 4));
  close->setFixedSize(kButton, kButton);
  close->setToolTip(QStringLiteral("Close"));
  m_close = close;
  layout->addWidget(m_pin);
  layout->addWidget(m_close);
  // The caption is drawn active while the keyboard focus is in its pane.
  connect(qApp, &QApplication::focusChanged, this, qOverload<>(&QWidget::update));
}

QSize PaneCaption::sizeHint() const
{
  const int height = std::max(fontMetrics().height(), kButton) + 2 * kMargin;
  return QSize(fontMetrics().horizontalAdvance(parentWidget()->windowTitle()) + 2 * kButton + 6 * kMargin, height);
}

QSize PaneCaption::minimumSizeHint() const
{
  // Leaves the title out, so a long one cannot hold the pane wide; paintEvent shortens it instead.
  return QSize(2 * kButton + 2 * kMargin, sizeHint().height());
}

void PaneCaption::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  const QPalette& pal = palette();
  // With no focus widget at all this is false, and the caption is drawn inactive.
  const bool active = parentWidget()->isAncestorOf(QApplication::focusWidget());
  const QColor fill = active ? pal.color(QPalette::Highlight) : pal.color(QPalette::Mid);
  QLinearGradient gradient(rect().topLeft(), rect().topRight());
  gradient.setColorAt(0, fill);
  gradient.setColorAt(1, fill.lighter(130));
  p.fillRect(rect(), gradient);
  p.setPen(active ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::WindowText));
  const int textRight = m_pin->isVisible() ? m_pin->x() : m_close->x();
  // With textRight at 100 the text starts at 5 and is 93 wide, so it ends at 98, two pixels short
  // of the first visible button.
  const QRect text(kMargin + 2, 0, textRight - kMargin - 4, height());
  p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
             fontMetrics().elidedText(parentWidget()->windowTitle(), Qt::ElideRight, text.width()));
}

} // namespace fw
