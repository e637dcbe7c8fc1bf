#pragma once
// The drawing that the framework's own looks share, over Qt's Fusion style: bars, buttons,
// popup menus with their icon gutter, the status bar, child frame title bars and tooltips, all
// from one table of colours. A look whose shapes differ (bevels instead of flat outlines)
// overrides the shape hooks below.
#include "framework/looks/LookColours.h"
#include "framework/looks/VisualManager.h"

#include <QIcon>
#include <QProxyStyle>

#include <map>
#include <tuple>

namespace fw {

class LookStyle : public QProxyStyle, public VisualManager {
public:
  LookStyle(VisualManagerKind kind, const LookColours& colours);

  VisualManagerKind Kind() const override { return m_kind; }
  TooltipLook Tooltip() const override;
  std::optional<QColor> CaptionText() const override { return m_colours.captionText; }

  QPalette standardPalette() const override;
  using QProxyStyle::polish;
  using QProxyStyle::unpolish;
  void polish(QWidget* widget) override;
  void unpolish(QWidget* widget) override;

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget = nullptr) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                         const QWidget* widget = nullptr) const override;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  // Read once a look: every bar's overflow button and every child frame's menu ask for the same.
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;

protected:
  enum class ButtonState { Hot, Pressed, Checked };

  const LookColours& Colours() const { return m_colours; }
  // The dock area behind the bars is painted under the main window's own painting.
  bool eventFilter(QObject* watched, QEvent* event) override;

  // The shapes of the look.
  virtual void DrawButtonFace(QPainter* p, const QRect& r, ButtonState state) const;
  virtual void DrawBarPanel(QPainter* p, const QRect& r, bool horizontal) const;
  virtual void DrawGrip(QPainter* p, const QRect& r, bool horizontal) const;
  virtual void DrawMenuFrame(QPainter* p, const QRect& r) const;
  virtual void DrawMenuHighlight(QPainter* p, const QRect& r) const;
  virtual void DrawChildFrame(QPainter* p, const QRect& r, int width, bool active) const;
  virtual void DrawCaptionButton(QPainter* p, const QRect& r, bool hot, bool pressed) const;
  virtual int MenuFrameWidth() const { return 1; }
  // A face in colours c: the gradient fill, then the border where c has one.
  void DrawFace(QPainter* p, const QRect& r, const ButtonColours& c) const;

private:
  void DrawMenuBarBackground(QPainter* p, const QRect& r) const;
  void DrawMenuBarItem(const QStyleOption* option, QPainter* p, const QWidget* widget) const;
  void DrawMenuItem(const QStyleOption* option, QPainter* p) const;
  void DrawToolButton(const QStyleOptionComplex* option, QPainter* p, const QWidget* widget) const;
  void DrawTitleBar(const QStyleOptionComplex* option, QPainter* p, const QWidget* widget) const;
  void DrawSeparator(QPainter* p, const QRect& r, bool vertical) const;
  void DrawStatusBar(QPainter* p, const QRect& r) const;
  void DrawTooltipPanel(QPainter* p, const QRect& r) const;

  VisualManagerKind m_kind;
  LookColours m_colours;
  // By icon, layout direction and pixel ratio, the three things Qt's own icons differ by.
  mutable std::map<std::tuple<int, bool, qreal>, QIcon> m_standardIcons;
};

// Fills r with stops running in direction (Qt::Vertical: top to bottom), rounded by radius.
void FillGradient(QPainter* p, const QRectF& r, const QGradientStops& stops, Qt::Orientation direction,
                  qreal radius = 0);
// Whether widget is a toolbar that stands in for the menu bar (it has the property "fwMenuBar").
bool IsMenuBarPane(const QWidget* widget);

} // namespace fw
