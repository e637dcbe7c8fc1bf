// Warm beige gradient bars on a pale dock area, with blue-tinted hot items framed in blue.
#include "framework/looks/LookStyle.h"
#include "framework/looks/Looks.h"

namespace fw {
namespace {

LookColours visualStudio2005Colours()
{
  // The selection, the start of the active caption and the outlines of hot, checked and
  // highlighted menu items share this blue.
  const QColor blue(49, 106, 197);
  LookColours c;
  c.face = QColor(236, 233, 216);
  c.text = Qt::black;
  c.selection = blue;
  c.selectionText = Qt::white;
  c.dock = Stops({QColor(229, 229, 215), QColor(243, 242, 231)});
  // Uneven stops: the bar stays pale down to 60% and darkens to (192, 192, 168) over the rest.
  c.toolBar = {{0.0, QColor(250, 249, 245)}, {0.6, QColor(236, 231, 224)}, {1.0, QColor(192, 192, 168)}};
  c.toolBarBorder = QColor(163, 163, 124);
  // Taken from c.dock, so it has to stay below that assignment.
  c.menuBar = c.dock;
  c.menuBarText = Qt::black;
  c.gripper = QColor(193, 190, 179);
  c.gripperLight = Qt::white;
  c.hot = {Stops({QColor(193, 210, 238)}), blue};
  // Pressed has a darker, greyer outline than the blue of the other states, which sets it apart
  // from hot beyond the deeper fill.
  c.pressed = {Stops({QColor(152, 181, 226)}), QColor(75, 75, 111)};
  c.checked = {Stops({QColor(225, 230, 232)}), blue};
  c.menu = QColor(252, 252, 249);
  // The gutter has its middle colour at 0.5, not at 0.6 as the toolbar has, so it darkens evenly
  // across its width.
  c.menuGutter = {{0.0, QColor(254, 254, 251)}, {0.5, QColor(236, 231, 224)}, {1.0, QColor(196, 195, 172)}};
  c.menuBorder = QColor(138, 134, 122);
  c.menuText = Qt::black;
  c.menuSeparator = QColor(197, 194, 184);
  c.menuHighlight = {Stops({QColor(193, 210, 238)}), blue};
  c.menuHighlightText = Qt::black;
  c.statusBar = Stops({QColor(236, 233, 216)});
  c.statusText = Qt::black;
  c.statusSeparator = QColor(172, 168, 153);
  // Starts at the selection blue and lightens; the inactive caption lightens in the same way, from
  // grey to the face colour.
  c.captionActive = Stops({blue, QColor(114, 153, 223)});
  c.captionInactive = Stops({QColor(204, 199, 186), QColor(236, 233, 216)});
  c.captionText = Qt::white;
  c.captionInactiveText = QColor(113, 111, 100);
  c.frameBorder = QColor(128, 128, 128);
  c.mdiBackground = QColor(171, 168, 153);
  c.tooltip = Stops({Qt::white, QColor(228, 229, 240)});
  c.tooltipBorder = QColor(118, 118, 118);
  c.tooltipText = QColor(76, 76, 76);
  c.roundedBars = true;
  return c;
}

} // namespace

QStyle* MakeVisualStudio2005Look()
{
  return new LookStyle(VisualManagerKind::VisualStudio2005, visualStudio2005Colours());
}

} // namespace fw
