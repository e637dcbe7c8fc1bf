// The basic commands: the ones personalized menus always show, in their hand-over order.
#include "res/OrvexResources.h"
#include "res/resource.h"

namespace res {
namespace {

const std::uint16_t kBasicCommands[] = {
  ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_PRINT, ID_APP_EXIT, ID_EDIT_CUT, ID_EDIT_PASTE,
  ID_EDIT_UNDO, ID_APP_ABOUT, ID_VIEW_STATUS_BAR, ID_VIEW_TOOLBAR, ID_VIEW_APPLOOK_OFF_2003,
  ID_VIEW_APPLOOK_VS_2005, ID_VIEW_APPLOOK_OFF_2007_BLUE, ID_VIEW_APPLOOK_OFF_2007_SILVER,
  ID_VIEW_APPLOOK_OFF_2007_BLACK, ID_VIEW_APPLOOK_OFF_2007_AQUA,
};

} // namespace

const std::span<const std::uint16_t> basicCommands{kBasicCommands};

} // namespace res
