// The look that follows the desktop: the desktop's own widget style and palette draw everything.
// With the three-dimensional tabs setting on, tabs are drawn raised.
#include "framework/looks/LookSettings.h"
#include "framework/looks/LookStyle.h"
#include "framework/looks/Looks.h"

#include <QMdiArea>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace fw {
namespace {

QStyle* desktopStyleOrFusion(const QString& name)
{
  if (QStyle* style = QStyleFactory::create(name))
    return style;
  return QStyleFactory::create(QStringLiteral("Fusion"));
}

class WindowsLook : public QProxyStyle, public VisualManager {
public:
  WindowsLook(const QString& desktopStyle, const QPalette& desktopPalette)
    : QProxyStyle(desktopStyleOrFusion(desktopStyle)), m_palette(desktopPalette)
  {
  }

  VisualManagerKind Kind() const override { return VisualManagerKind::Windows; }
  TooltipLook Tooltip() const override
  {
    return {Stops({m_palette.color(QPalette::ToolTipBase)}), m_palette.color(QPalette::Shadow),
            m_palette.color(QPalette::ToolTipText)};
  }

  QPalette standardPalette() const override { return m_palette; }

  using QProxyStyle::polish;
  void polish(QWidget* widget) override
  {
    QProxyStyle::polish(widget);
    if (auto* area = qobject_cast<QMdiArea*>(widget))
      area->setBackground(m_palette.brush(QPalette::Dark));
  }

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override
  {
    const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option);
    if (control != CC_TitleBar || !bar) {
      QProxyStyle::drawComplexControl(control, option, painter, widget);
      return;
    }
    // Child frames keep the caption colours of the palette they were made in; these are the
    // desktop's, as its window manager would show them.
    QStyleOptionTitleBar caption = *bar;
    caption.palette = m_palette;
    const auto take = [&](QPalette::ColorGroup group, QPalette::ColorRole role, QPalette::ColorRole from) {
      caption.palette.setColor(group, role, m_palette.color(group, from));
    };
    take(QPalette::Inactive, QPalette::Highlight, QPalette::Dark);
    take(QPalette::Inactive, QPalette::HighlightedText, QPalette::Window);
    // Only the active caption's text lies on the highlight; the inactive one keeps the dark text.
    if (bar->titleBarState & State_Active)
      take(QPalette::Active, QPalette::Text, QPalette::HighlightedText);
    QProxyStyle::drawComplexControl(control, &caption, painter, widget);
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override
  {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_TabBarTabShape && GetWindowsThreeDTabs())
      DrawRaisedSheen(option, painter);
  }

private:
  // A light upper half and a shaded lower edge make the tab stand out of the page.
  static void DrawRaisedSheen(const QStyleOption* option, QPainter* painter)
  {
    const QRect r = option->rect.adjusted(2, 2, -2, -1);
    QLinearGradient sheen(r.topLeft(), r.bottomLeft());
    sheen.setColorAt(0.0, QColor(255, 255, 255, 150));
    sheen.setColorAt(0.5, QColor(255, 255, 255, 30));
    sheen.setColorAt(1.0, QColor(0, 0, 0, 35));
    painter->fillRect(r, sheen);
  }

  QPalette m_palette;
};

} // namespace

QStyle* MakeWindowsLook(const QString& desktopStyle, const QPalette& desktopPalette)
{
  return new WindowsLook(desktopStyle, desktopPalette);
}

} // namespace fw
