// The flat look of pale bars, a grey icon gutter in menus and bluish highlights framed in dark blue.
#include "framework/looks/LookStyle.h"
#include "framework/looks/Looks.h"

namespace fw {
namespace {

// Each gradient here has a single colour, which is what makes the look flat. Fields not set, such
// as toolBarBorder and roundedBars, keep the defaults of LookColours.
LookColours officeXpColours()
{
  // One face colour serves dialogs, dock, menu bar and status bar, so they read as one surface;
  // navy is both the selection and the outline of each item state.
  const QColor face(212, 208, 200), navy(10, 36, 106);
  LookColours c;
  c.face = face;
  c.text = Qt::black;
  c.selection = navy;
  c.selectionText = Qt::white;
  c.dock = Stops({face});
  c.toolBar = Stops({QColor(239, 237, 232)});
  c.menuBar = Stops({face});
  c.menuBarText = Qt::black;
  c.gripper = QColor(160, 157, 150);
  c.gripperLight = QColor(239, 237, 232);
  // The same fill and outline as menuHighlight below, so bar and menu items light up alike; change
  // the two together.
  c.hot = {Stops({QColor(182, 189, 210)}), navy};
  c.pressed = {Stops({QColor(133, 146, 181)}), navy};
  c.checked = {Stops({QColor(212, 213, 216)}), navy};
  c.menu = QColor(252, 252, 249);
  c.menuGutter = Stops({QColor(219, 216, 209)});
  c.menuBorder = QColor(102, 102, 102);
  c.menuText = Qt::black;
  c.menuSeparator = QColor(166, 166, 166);
  c.menuHighlight = {Stops({QColor(182, 189, 210)}), navy};
  c.menuHighlightText = Qt::black;
  c.statusBar = Stops({face});
  c.statusText = Qt::black;
  c.statusSeparator = QColor(160, 157, 150);
  c.captionActive = Stops({QColor(36, 64, 140)});
  c.captionInactive = Stops({QColor(150, 147, 140)});
  c.captionText = Qt::white;
  c.captionInactiveText = QColor(235, 233, 228);
  c.frameBorder = QColor(102, 102, 102);
  c.mdiBackground = QColor(171, 168, 160);
  c.tooltip = Stops({QColor(255, 255, 225)});
  c.tooltipBorder = QColor(102, 102, 102);
  c.tooltipText = Qt::black;
  return c;
}

} // namespace

QStyle* MakeOfficeXpLook()
{
  return new LookStyle(VisualManagerKind::OfficeXP, officeXpColours());
}

} // namespace fw
