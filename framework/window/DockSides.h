#pragma once
// The four sides of a frame as the framework's alignment bits name them, and their Qt areas.
#include <QRect>
#include <Qt>

#include <optional>
#include <vector>

namespace fw {

// Alignment bits of a bar or pane and of the frame's dock sites.
enum DockAlignment : unsigned {
  kAlignLeft = 0x1000,
  kAlignTop = 0x2000,
  kAlignRight = 0x4000,
  kAlignBottom = 0x8000,
  kAlignAny = 0xF000,
};

enum class DockSide { Left, Top, Right, Bottom };

// The sides named by mask, in the order left, top, right, bottom.
std::vector<DockSide> SidesOf(unsigned mask);
// The first side named by mask (a bar's own alignment), if any.
std::optional<DockSide> FirstSideOf(unsigned mask);
unsigned AlignmentOf(DockSide side);

Qt::ToolBarArea ToolBarAreaOf(DockSide side);
Qt::DockWidgetArea DockAreaOf(DockSide side);
Qt::ToolBarAreas ToolBarAreasOf(unsigned mask);
Qt::DockWidgetAreas DockAreasOf(unsigned mask);
std::optional<DockSide> SideOfToolBarArea(Qt::ToolBarArea area);
std::optional<DockSide> SideOfDockArea(Qt::DockWidgetArea area);

bool IsVertical(DockSide side);
// The band of thickness along side inside rect.
QRect BandAlong(const QRect& rect, DockSide side, int thickness);

} // namespace fw
