// Glossy bars and buttons with rounded corners and warm orange hot states, in one of four colour
// styles that differ only in colour: the frame, bars, captions and status bar take the style's tint.
#include "framework/looks/LookSettings.h"
#include "framework/looks/LookStyle.h"
#include "framework/looks/Looks.h"

namespace fw {
namespace {

// The colours by which the styles differ.
struct Tint {
  // The rows of kTints fill these fields by position, and as all are colours, a field added or
  // moved here without the same change in each row shifts the colours silently. frameText is
  // separate from text because the Black style needs white on its dark frame but black on its
  // light face.
  QColor face, text, frame, frameText;
  // The first four go to gloss() in this order. barBorder also colours the gripper, the status bar
  // separators and the child frame border.
  QColor barTop, barUpper, barLower, barBottom, barBorder;
  QColor statusTop, statusBottom, statusText;
  // An active caption has four colours for gloss(); an inactive one has just two, a plain gradient
  // without the break.
  QColor captionTop, captionUpper, captionLower, captionBottom, captionText;
  QColor inactiveTop, inactiveBottom, inactiveText;
  // tooltipBottom is the lower end of a fill that starts white in each style.
  QColor mdiBackground, tooltipBottom;
};

// The styles' tints, in the framework's numbering of the styles.
// clang-format off
const Tint kTints[kOffice2007ColourStyles] = {
  // Blue
  {{213, 228, 242}, {21, 66, 139}, {191, 219, 255}, {21, 66, 139},
   {227, 239, 255}, {218, 233, 253}, {200, 221, 250}, {170, 200, 240}, {111, 157, 217},
   {227, 239, 255}, {173, 209, 255}, {21, 66, 139},
   {219, 234, 255}, {185, 214, 252}, {152, 190, 242}, {186, 215, 252}, {21, 66, 139},
   {236, 240, 246}, {222, 229, 239}, {120, 140, 170},
   {101, 147, 207}, {201, 217, 239}},
  // Black
  {{235, 235, 236}, {0, 0, 0}, {83, 83, 83}, {255, 255, 255},
   {245, 245, 246}, {228, 228, 230}, {210, 210, 213}, {196, 196, 200}, {119, 119, 119},
   {103, 103, 103}, {62, 62, 62}, {255, 255, 255},
   {108, 108, 108}, {84, 84, 84}, {62, 62, 62}, {78, 78, 78}, {255, 255, 255},
   {150, 150, 150}, {120, 120, 120}, {225, 225, 225},
   {105, 105, 105}, {219, 219, 219}},
  // Aqua
  {{212, 235, 238}, {20, 80, 95}, {185, 228, 234}, {20, 80, 95},
   {228, 246, 248}, {216, 240, 243}, {196, 231, 236}, {158, 209, 219}, {95, 165, 180},
   {226, 245, 247}, {163, 215, 224}, {20, 80, 95},
   {218, 243, 246}, {176, 224, 232}, {140, 205, 216}, {178, 226, 233}, {20, 80, 95},
   {236, 243, 244}, {222, 233, 235}, {110, 150, 160},
   {88, 160, 175}, {205, 234, 239}},
  // Silver
  {{233, 236, 241}, {32, 36, 44}, {208, 212, 221}, {52, 58, 68},
   {243, 244, 250}, {232, 233, 242}, {216, 217, 230}, {190, 191, 207}, {124, 124, 148},
   {235, 238, 250}, {197, 199, 209}, {76, 83, 92},
   {245, 246, 249}, {218, 222, 230}, {196, 201, 213}, {216, 220, 229}, {50, 50, 60},
   {242, 243, 245}, {233, 234, 237}, {135, 135, 145},
   {164, 168, 178}, {228, 228, 240}},
};
// clang-format on

const Tint& tintOf(Office2007ColourStyle style)
{
  // A number outside the table, such as -1 or 4, gets row 0, Blue, instead of reading past the
  // array.
  const int index = int(style);
  return kTints[index >= 0 && index < kOffice2007ColourStyles ? index : 0];
}

// Four colours as a glossy gradient: a light upper half that breaks into a darker lower half.
QGradientStops gloss(const QColor& top, const QColor& upper, const QColor& lower, const QColor& bottom)
{
  // The break is the step from 0.45 to 0.46: on a bar 100 pixels high, Blue's (218, 233, 253)
  // turns into (200, 221, 250) within about one pixel, which the eye takes for an edge.
  return {{0.0, top}, {0.45, upper}, {0.46, lower}, {1.0, bottom}};
}

// Joins a style's tint with the colours that all styles share: selection, the orange item states,
// popup menus and the tooltip's outline and text. A colour that should differ by style needs a
// field in Tint.
LookColours office2007Colours(const Tint& t)
{
  LookColours c;
  c.face = t.face;
  c.text = t.text;
  c.selection = QColor(61, 123, 205);
  c.selectionText = Qt::white;
  // Dock and menu bar both take the plain frame colour, so the menu bar shows no edge against the
  // area around it.
  c.dock = Stops({t.frame});
  c.toolBar = gloss(t.barTop, t.barUpper, t.barLower, t.barBottom);
  c.toolBarBorder = t.barBorder;
  c.menuBar = Stops({t.frame});
  c.menuBarText = t.frameText;
  c.gripper = t.barBorder;
  c.gripperLight = Qt::white;
  c.hot = {gloss({255, 252, 230}, {255, 236, 181}, {255, 219, 117}, {255, 231, 150}), QColor(219, 164, 86)};
  c.pressed = {gloss({248, 181, 106}, {251, 159, 86}, {251, 140, 60}, {255, 208, 134}), QColor(194, 118, 43)};
  c.checked = {gloss({255, 217, 170}, {255, 196, 127}, {255, 171, 63}, {255, 216, 140}), QColor(194, 138, 48)};
  // The hot fill is pale in each style, and the Black style's white menu bar text would hardly
  // show on it, so hot text has a colour of its own.
  c.hotText = Qt::black;
  c.menu = QColor(250, 250, 250);
  c.menuGutter = Stops({QColor(233, 238, 238)});
  c.menuBorder = QColor(134, 134, 134);
  c.menuText = Qt::black;
  c.menuSeparator = QColor(197, 197, 197);
  c.menuHighlight = {Stops({QColor(255, 251, 240), QColor(255, 232, 172)}), QColor(255, 189, 105)};
  c.menuHighlightText = Qt::black;
  c.statusBar = Stops({t.statusTop, t.statusBottom});
  c.statusText = t.statusText;
  c.statusSeparator = t.barBorder;
  c.captionActive = gloss(t.captionTop, t.captionUpper, t.captionLower, t.captionBottom);
  c.captionInactive = Stops({t.inactiveTop, t.inactiveBottom});
  c.captionText = t.captionText;
  c.captionInactiveText = t.inactiveText;
  // The caption stops are meant from top to bottom; run sideways, the break in gloss() would show
  // as a vertical seam in the caption.
  c.captionDirection = Qt::Vertical;
  c.frameBorder = t.barBorder;
  c.mdiBackground = t.mdiBackground;
  c.tooltip = Stops({Qt::white, t.tooltipBottom});
  c.tooltipBorder = QColor(118, 118, 118);
  c.tooltipText = QColor(76, 76, 76);
  c.radius = 3;
  c.roundedBars = true;
  return c;
}

} // namespace

// The tint is chosen once, here, so a later change of the colour style shows only after a new look
// is made, as VisualManager::SetDefaultManager does.
QStyle* MakeOffice2007Look(Office2007ColourStyle style)
{
  return new LookStyle(VisualManagerKind::Office2007, office2007Colours(tintOf(style)));
}

} // namespace fw
