/*
 * Translates between alignment bits, DockSide and Qt's tool bar and dock areas through one table,
 * kSides. Lookups by side index it, while lookups by mask or Qt area scan it, so both directions
 * agree. BandAlong stands apart and cuts a strip from a rectangle.
 */
#include "framework/window/DockSides.h"

#include <array>

namespace fw {
namespace {

struct SideRow {
  DockSide side;
  unsigned alignment;
  Qt::ToolBarArea toolBarArea;
  Qt::DockWidgetArea dockArea;
};

// Rows must stay in DockSide's order, as RowOf uses the enum value as index: Right is 2 and finds
// the third row.
constexpr std::array<SideRow, 4> kSides{{
  {DockSide::Left, kAlignLeft, Qt::LeftToolBarArea, Qt::LeftDockWidgetArea},
  {DockSide::Top, kAlignTop, Qt::TopToolBarArea, Qt::TopDockWidgetArea},
  {DockSide::Right, kAlignRight, Qt::RightToolBarArea, Qt::RightDockWidgetArea},
  {DockSide::Bottom, kAlignBottom, Qt::BottomToolBarArea, Qt::BottomDockWidgetArea},
}};

const SideRow& RowOf(DockSide side)
{
  return kSides[static_cast<std::size_t>(side)];
}

} // namespace

std::vector<DockSide> SidesOf(unsigned mask)
{
  // The result follows the table's order: 0x9000 gives Left, then Bottom. Bits outside the four
  // sides are ignored.
  std::vector<DockSide> sides;
  for (const SideRow& row : kSides)
    if (mask & row.alignment)
      sides.push_back(row.side);
  return sides;
}

std::optional<DockSide> FirstSideOf(unsigned mask)
{
  const std::vector<DockSide> sides = SidesOf(mask);
  if (sides.empty())
    return std::nullopt;
  // A bar aligned to several sides starts at the top, as the framework's bars do.
  for (DockSide side : sides)
    if (side == DockSide::Top)
      return side;
  // Without Top the table's order decides: 0xC000 yields Right, not Bottom.
  return sides.front();
}

unsigned AlignmentOf(DockSide side)
{
  return RowOf(side).alignment;
}

Qt::ToolBarArea ToolBarAreaOf(DockSide side)
{
  return RowOf(side).toolBarArea;
}

Qt::DockWidgetArea DockAreaOf(DockSide side)
{
  return RowOf(side).dockArea;
}

Qt::ToolBarAreas ToolBarAreasOf(unsigned mask)
{
  Qt::ToolBarAreas areas;
  for (DockSide side : SidesOf(mask))
    areas |= ToolBarAreaOf(side);
  return areas;
}

Qt::DockWidgetAreas DockAreasOf(unsigned mask)
{
  Qt::DockWidgetAreas areas;
  for (DockSide side : SidesOf(mask))
    areas |= DockAreaOf(side);
  return areas;
}

std::optional<DockSide> SideOfToolBarArea(Qt::ToolBarArea area)
{
  for (const SideRow& row : kSides)
    if (row.toolBarArea == area)
      return row.side;
  // Reached for no area or several combined, as a row matches one area exactly.
  return std::nullopt;
}

std::optional<DockSide> SideOfDockArea(Qt::DockWidgetArea area)
{
  for (const SideRow& row : kSides)
    if (row.dockArea == area)
      return row.side;
  return std::nullopt;
}

bool IsVertical(DockSide side)
{
  return side == DockSide::Left || side == DockSide::Right;
}

QRect BandAlong(const QRect& rect, DockSide side, int thickness)
{
  switch (side) {
  case DockSide::Left:
    return QRect(rect.left(), rect.top(), thickness, rect.height());
  case DockSide::Right:
    // QRect's right() is left + width - 1, hence the + 1: left 0, width 100 and thickness 20 give
    // 99 - 20 + 1 = 80, a band from 80 to 99.
    return QRect(rect.right() - thickness + 1, rect.top(), thickness, rect.height());
  case DockSide::Top:
    return QRect(rect.left(), rect.top(), rect.width(), thickness);
  case DockSide::Bottom:
    return QRect(rect.left(), rect.bottom() - thickness + 1, rect.width(), thickness);
  }
  return rect;
}

} // namespace fw
