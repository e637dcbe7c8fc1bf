/*
 * Shows the extended tooltip in one shared window, made at the first ShowTip and reused
 * afterwards. ShowTip has SetContent build the text and colours, then places the window near the
 * given point; HideTip only hides it. SetContent leaves the look in m_look, and paintEvent draws
 * the background from it.
 */
#include "framework/toolbars/ToolTipWindow.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

namespace fw {

// Becomes null by itself if the window is deleted, so the next ShowTip makes a new one.
QPointer<ToolTipWindow> ToolTipWindow::s_current;

ToolTipWindow::ToolTipWindow() : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
{
  setObjectName(QStringLiteral("fwExtendedToolTip"));
  setTextFormat(Qt::RichText);
  setWordWrap(false);
  setMargin(4);
  setFrameShape(QFrame::Box);
  setAttribute(Qt::WA_ShowWithoutActivating);
}

ToolTipWindow* ToolTipWindow::Current()
{
  return s_current;
}

void ToolTipWindow::SetContent(const QString& label, const QString& description, const CMFCToolTipInfo& params)
{
  m_label = label;
  m_description = description;
  QString html;
  if (!label.isEmpty())
    html += params.m_bBoldLabel ? QStringLiteral("<b>%1</b>").arg(label.toHtmlEscaped()) : label.toHtmlEscaped();
  // The cell takes the smaller width: with a limit of 200, a text 120 wide gets 120 and one 500
  // wide wraps at 200.
  if (params.m_bDrawDescription && !description.isEmpty()) {
    if (!html.isEmpty())
      html += params.m_bDrawSeparator ? QStringLiteral("<hr>") : QStringLiteral("<br>");
    // A table cell wraps its text at the given width; shorter descriptions keep their own width.
    html += QStringLiteral("<table cellspacing=0 cellpadding=0><tr><td width=%1>%2</td></tr></table>")
              .arg(std::min(params.m_nMaxDescrWidth, fontMetrics().horizontalAdvance(description)))
              .arg(description.toHtmlEscaped());
  }
  setText(html);
  setAccessibleName(label);
  setAccessibleDescription(description);
  // Starting afresh keeps the previous tip's colours from carrying over into this one.
  QPalette pal = QToolTip::palette();
  if (params.m_clrFill != -1)
    pal.setColor(QPalette::Window, QColor(QRgb(params.m_clrFill)));
  if (params.m_clrText != -1)
    pal.setColor(QPalette::WindowText, QColor(QRgb(params.m_clrText)));
  m_look.reset();
  if (params.m_bVislManagerTheme && VisualManager::Current())
    m_look = VisualManager::Current()->Tooltip();
  // Comes after m_clrText, so the look's text colour wins.
  if (m_look)
    pal.setColor(QPalette::WindowText, m_look->text);
  setPalette(pal);
  // With a look, paintEvent draws border and fill, so the label's own are turned off.
  setFrameShape(m_look ? QFrame::NoFrame : QFrame::Box);
  setAutoFillBackground(!m_look);
  adjustSize();
}

void ToolTipWindow::paintEvent(QPaintEvent* event)
{
  if (m_look) {
    QPainter p(this);
    QLinearGradient fill(0, 0, 0, height());
    fill.setStops(m_look->fill);
    p.fillRect(rect(), fill);
    p.setPen(m_look->border);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  QLabel::paintEvent(event);
}

void ToolTipWindow::ShowTip(const QPoint& globalPos, const QString& label, const QString& description,
                            const CMFCToolTipInfo& params, QWidget* owner)
{
  if (!s_current)
    s_current = new ToolTipWindow;
  // A tip never outlives the button it describes (a bar deleted, or its frame closed, under it).
  if (owner)
    QObject::connect(owner, &QObject::destroyed, s_current, &QWidget::hide, Qt::UniqueConnection);
  // Must come before the placing below, which needs the new size.
  s_current->SetContent(label, description, params);
  QPoint pos = globalPos + QPoint(2, 20);
  if (const QScreen* screen = QGuiApplication::screenAt(globalPos)) {
    const QRect area = screen->availableGeometry();
    // With a right edge of 1919 and a tip 200 wide, x 1902 becomes 1719.
    pos.setX(std::min(pos.x(), area.right() - s_current->width()));
    pos.setY(std::min(pos.y(), area.bottom() - s_current->height()));
  }
  s_current->move(pos);
  s_current->show();
}

void ToolTipWindow::HideTip()
{
  if (s_current)
    s_current->hide();
}

} // namespace fw
