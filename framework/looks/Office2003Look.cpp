// Blue gradient bars with rounded ends on a blue dock area, and warm orange hot and pressed items.
#include "framework/looks/LookStyle.h"
#include "framework/looks/Looks.h"

namespace fw {
namespace {

LookColours office2003Colours()
{
  const QColor darkBlue(0, 0, 128);
  LookColours c;
  c.face = QColor(236, 233, 216);
  c.text = Qt::black;
  c.selection = QColor(49, 106, 197);
  c.selectionText = Qt::white;
  c.dock = Stops({QColor(158, 190, 245), QColor(196, 218, 250)});
  // The stops are placed by hand because they are uneven: the two light blues share the first 60%
  // of the bar, and the fall to (123, 164, 224) takes the last 40%.
  c.toolBar = {{0.0, QColor(227, 239, 255)}, {0.6, QColor(203, 225, 252)}, {1.0, QColor(123, 164, 224)}};
  c.toolBarBorder = QColor(59, 97, 156);
  // Copies the dock's stops as they are now, so c.dock must be set first, or the menu bar would
  // get an empty gradient.
  c.menuBar = c.dock;
  c.menuBarText = Qt::black;
  c.gripper = QColor(39, 65, 118);
  c.gripperLight = Qt::white;
  c.hot = {Stops({QColor(255, 244, 204), QColor(255, 214, 154)}), darkBlue};
  // Runs from dark to light, the reverse of hot, so a press stands out although both have the same
  // dark blue outline.
  c.pressed = {Stops({QColor(254, 145, 78), QColor(255, 211, 142)}), darkBlue};
  c.checked = {Stops({QColor(255, 213, 140), QColor(255, 173, 85)}), darkBlue};
  c.menu = QColor(246, 246, 246);
  c.menuGutter = Stops({QColor(227, 239, 255), QColor(135, 173, 228)});
  c.menuBorder = QColor(0, 45, 150);
  c.menuText = Qt::black;
  c.menuSeparator = QColor(106, 140, 203);
  c.menuHighlight = {Stops({QColor(255, 238, 194)}), darkBlue};
  c.menuHighlightText = Qt::black;
  // The dock's two blues in reverse order; the inactive caption uses the same pair.
  c.statusBar = Stops({QColor(196, 218, 250), QColor(158, 190, 245)});
  c.statusText = Qt::black;
  c.statusSeparator = QColor(123, 164, 224);
  c.captionActive = Stops({QColor(89, 135, 214), QColor(0, 45, 150)});
  c.captionInactive = Stops({QColor(196, 218, 250), QColor(158, 190, 245)});
  c.captionText = Qt::white;
  c.captionInactiveText = QColor(0, 45, 150);
  c.frameBorder = QColor(0, 45, 150);
  c.mdiBackground = QColor(144, 170, 214);
  c.tooltip = Stops({Qt::white, QColor(201, 217, 239)});
  c.tooltipBorder = QColor(118, 118, 118);
  c.tooltipText = QColor(76, 76, 76);
  c.roundedBars = true;
  return c;
}

} // namespace

// Makes a new style on each call, because QApplication::setStyle deletes the style it replaces and
// a shared one would dangle once another look is selected.
QStyle* MakeOffice2003Look()
{
  return new LookStyle(VisualManagerKind::Office2003, office2003Colours());
}

} // namespace fw
