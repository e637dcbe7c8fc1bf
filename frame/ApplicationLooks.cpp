/*
 * Turns a look command's number into calls on the framework, driven by a table with one entry a
 * command. SelectApplicationLook finds the entry, or falls back to kAnyOtherLook, and makes the
 * tab and colour settings before it selects the manager and the docking setting after. The table
 * is checked while compiling, so a misplaced or absent entry stops the build.
 */
#include "frame/ApplicationLooks.h"

#include "framework/docking/DockingMode.h"
#include "framework/looks/LookSettings.h"
#include "framework/looks/VisualManager.h"
#include "res/resource.h"

#include <algorithm>
#include <iterator>

namespace {

using Kind = fw::VisualManagerKind;

struct ApplicationLook {
  unsigned id;
  Kind manager;
  int colourStyle;   // set before the manager is selected; -1: left as it is
  bool threeDTabs;   // set before the manager is selected
  bool smartDocking; // set after it
};

constexpr ApplicationLook kLooks[] = {
  {ID_VIEW_APPLOOK_WIN_2000, Kind::Base, -1, false, false},
  {ID_VIEW_APPLOOK_OFF_XP, Kind::OfficeXP, -1, false, false},
  {ID_VIEW_APPLOOK_WIN_XP, Kind::Windows, -1, true, false},
  {ID_VIEW_APPLOOK_OFF_2003, Kind::Office2003, -1, false, true},
  {ID_VIEW_APPLOOK_VS_2005, Kind::VisualStudio2005, -1, false, true},
  {ID_VIEW_APPLOOK_OFF_2007_BLUE, Kind::Office2007, 0, false, true},
  {ID_VIEW_APPLOOK_OFF_2007_BLACK, Kind::Office2007, 1, false, true},
  {ID_VIEW_APPLOOK_OFF_2007_SILVER, Kind::Office2007, 3, false, true},
  {ID_VIEW_APPLOOK_OFF_2007_AQUA, Kind::Office2007, 2, false, true},
};

constexpr bool coversTheLookRange()
{
  unsigned id = kFirstLook;
  for (const ApplicationLook& look : kLooks)
    if (look.id != id++)
      return false;
  // The loop also passes when entries are lacking at the end of the table; this comparison finds
  // that.
  return id == kLastLook + 1;
}
static_assert(coversTheLookRange(), "one entry a look command, in the order of their numbers");

// Its id is never compared, since it stands outside the table.
constexpr ApplicationLook kAnyOtherLook{0, Kind::Office2007, -1, false, true};

} // namespace

void SelectApplicationLook(unsigned id)
{
  const auto* found = std::find_if(std::begin(kLooks), std::end(kLooks), [id](const auto& l) { return l.id == id; });
  const ApplicationLook& look = found != std::end(kLooks) ? *found : kAnyOtherLook;
  if (look.threeDTabs)
    fw::SetWindowsThreeDTabs(true);
  // Style 0 is a real choice, so only a negative number can mean none.
  if (look.colourStyle >= 0)
    fw::SetOffice2007Style(look.colourStyle);
  fw::VisualManager::SetDefaultManager(look.manager);
  if (look.smartDocking)
    fw::SetDockingMode(fw::DockingMode::Smart);
}
