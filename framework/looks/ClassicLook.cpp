// The framework's base look: the classic grey desktop of bevelled edges, without gradients
// except in the title bars.
#include "framework/looks/LookStyle.h"
#include "framework/looks/Looks.h"

#include <QPainter>
#include <QStyleOption>

namespace fw {
namespace {

// The bevels below and the palette share these constants, so changing one alters both together.
const QColor kFace(212, 208, 200);
const QColor kLight(255, 255, 255);
const QColor kShadow(128, 128, 128);
const QColor kDarkShadow(64, 64, 64);
const QColor kNavy(10, 36, 106);

// Fills the palette that the constructor hands to LookStyle. The bars and the tooltip get a single
// stop and stay flat; only the two captions get two stops, running from a darker to a lighter
// colour.
LookColours classicColours()
{
  LookColours c;
  c.face = kFace;
  c.text = Qt::black;
  c.selection = kNavy;
  c.selectionText = Qt::white;
  c.dock = Stops({kFace});
  c.toolBar = Stops({kFace});
  c.menuBar = Stops({kFace});
  c.menuBarText = Qt::black;
  c.gripper = kShadow;
  c.gripperLight = kLight;
  c.menu = kFace;
  c.menuText = Qt::black;
  c.menuSeparator = kShadow;
  c.menuHighlight = {Stops({kNavy}), QColor()};
  c.menuHighlightText = Qt::white;
  c.statusBar = Stops({kFace});
  c.statusText = Qt::black;
  c.statusSeparator = kFace;
  c.captionActive = Stops({kNavy, QColor(166, 202, 240)});
  c.captionInactive = Stops({kShadow, QColor(192, 192, 192)});
  c.captionText = Qt::white;
  c.captionInactiveText = kFace;
  c.captionGlyph = Qt::black;
  c.frameBorder = kDarkShadow;
  c.mdiBackground = kShadow;
  c.tooltip = Stops({QColor(255, 255, 225)});
  c.tooltipBorder = Qt::black;
  c.tooltipText = Qt::black;
  return c;
}

// A one-pixel edge: lit top and left, shaded bottom and right when raised; the other way round
// when sunken.
void thinEdge(QPainter* p, const QRect& r, bool raised)
{
  p->save();
  p->setPen(raised ? kLight : kShadow);
  p->drawLine(r.topLeft(), r.topRight());
  p->drawLine(r.topLeft(), r.bottomLeft());
  // This pair is drawn second, so the top-right and bottom-left corners take its colour.
  p->setPen(raised ? kShadow : kLight);
  p->drawLine(r.bottomLeft(), r.bottomRight());
  p->drawLine(r.topRight(), r.bottomRight());
  p->restore();
}

// The two-pixel edge of windows and push buttons.
void windowEdge(QPainter* p, const QRect& r, bool raised)
{
  p->save();
  // Raised, the outer ring goes from face to dark shadow and the inner one from light to shadow.
  // Sunken, the outer ring goes from shadow to light and the inner one from dark shadow to face.
  const QColor outerLit = raised ? kFace : kShadow, outerShade = raised ? kDarkShadow : kLight;
  const QColor innerLit = raised ? kLight : kDarkShadow, innerShade = raised ? kShadow : kFace;
  // For a box whose pixels run from 0 to 19, the outer ring lies on 0 and 19 and the inner one on
  // 1 and 18.
  const QRect inner = r.adjusted(1, 1, -1, -1);
  for (const auto& [box, lit, shade] : {std::tuple{r, outerLit, outerShade}, std::tuple{inner, innerLit, innerShade}}) {
    p->setPen(lit);
    p->drawLine(box.topLeft(), box.topRight());
    p->drawLine(box.topLeft(), box.bottomLeft());
    p->setPen(shade);
    p->drawLine(box.bottomLeft(), box.bottomRight());
    p->drawLine(box.topRight(), box.bottomRight());
  }
  p->restore();
}

// Supplies the classic palette and overrides the drawing hooks that need bevels or flat fills;
// what is not overridden is left to LookStyle.
class ClassicLook : public LookStyle {
public:
  ClassicLook() : LookStyle(VisualManagerKind::Base, classicColours()) {}

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
  {
    // Only the push button's panel is drawn here. A button that is held down or switched on gets
    // the sunken edge.
    if (element == PE_PanelButtonCommand) {
      painter->fillRect(option->rect, kFace);
      windowEdge(painter, option->rect, !(option->state & (State_Sunken | State_On)));
      return;
    }
    LookStyle::drawPrimitive(element, option, painter, widget);
  }

protected:
  void DrawButtonFace(QPainter* p, const QRect& r, ButtonState state) const override
  {
    if (state == ButtonState::Checked) {
      // Checked buttons show a light dither, as the classic desktop does.
      p->fillRect(r.adjusted(1, 1, -1, -1), QBrush(kLight, Qt::Dense4Pattern));
    }
    // Only a hot button is raised; every other state passed in gets the sunken edge, which for a
    // checked button surrounds the dither.
    thinEdge(p, r.adjusted(0, 0, -1, -1), state == ButtonState::Hot);
  }

  void DrawBarPanel(QPainter* p, const QRect& r, bool) const override
  {
    p->fillRect(r, kFace);
    thinEdge(p, r.adjusted(0, 0, -1, -1), true);
  }

  void DrawGrip(QPainter* p, const QRect& r, bool horizontal) const override
  {
    // Two raised ridges along the bar's short side.
    for (int i = 0; i < 2; ++i) {
      // Each ridge takes three pixels, of which its edge uses two: with the centre at x = 10 the
      // ridges cover 7 to 8 and 10 to 11, leaving 9 as the gap.
      const QRect ridge = horizontal ? QRect(r.center().x() - 3 + i * 3, r.top() + 3, 3, r.height() - 6)
                                     : QRect(r.left() + 3, r.center().y() - 3 + i * 3, r.width() - 6, 3);
      thinEdge(p, ridge.adjusted(0, 0, -1, -1), true);
    }
  }

  void DrawMenuFrame(QPainter* p, const QRect& r) const override { windowEdge(p, r.adjusted(0, 0, -1, -1), true); }
  // Matches the two one-pixel rings that windowEdge draws for the menu frame, so the two have to
  // change together.
  int MenuFrameWidth() const override { return 2; }

  void DrawMenuHighlight(QPainter* p, const QRect& r) const override { p->fillRect(r.adjusted(-1, 0, 1, 0), kNavy); }

  void DrawChildFrame(QPainter* p, const QRect& r, int width, bool) const override
  {
    p->save();
    p->setPen(QPen(kFace, width));
    // A pen is centred on its path, so the rectangle is inset by half the width: a width of 5
    // insets by 2.5, and the band covers the outer 5 pixels. QRectF keeps the half.
    p->drawRect(QRectF(r).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0));
    p->restore();
    // The bevel comes last, because the band would paint over it.
    windowEdge(p, r.adjusted(0, 0, -1, -1), true);
  }

  void DrawCaptionButton(QPainter* p, const QRect& r, bool, bool pressed) const override
  {
    const QRect box = r.adjusted(0, 1, 0, -1);
    // Paints just the face and its bevel, a pixel shorter at top and bottom. The unnamed flag is
    // ignored, so only pressing changes the look.
    p->fillRect(box, kFace);
    windowEdge(p, box.adjusted(0, 0, -1, -1), !pressed);
  }
};

} // namespace

// Each call makes a new style object, which the caller has to take charge of.
QStyle* MakeClassicLook()
{
  return new ClassicLook;
}

} // namespace fw
