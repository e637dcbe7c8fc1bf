// The menus, as outlines: depth 0 entries are the bar's popups.
#include "res/OrvexResources.h"
#include "res/resource.h"

namespace res {
namespace {

using M = fw::MenuItemResource;
// Short names for the three kinds of row. A popup owns the deeper rows that follow it, up to the
// next row at its own depth or less, and has 0 for its command; a separator has neither command
// nor text.
constexpr auto P = M::Popup;
constexpr auto I = M::Item;
constexpr auto S = M::Separator;

// The View menu is the same in both menu bars.
#define VIEW_MENU                                                  \
  {0, P, 0, "&View"},                                              \
    {1, P, 0, "&Toolbars and Docking Windows"},                    \
      {2, I, ID_VIEW_TOOLBAR, "<placeholder>"},                    \
    {1, I, ID_VIEW_STATUS_BAR, "&Status Bar"},                     \
    {1, P, 0, "&Application Look"},                                \
      {2, I, ID_VIEW_APPLOOK_WIN_2000, "Windows &2000"},           \
      {2, I, ID_VIEW_APPLOOK_OFF_XP, "Office &XP"},                \
      {2, I, ID_VIEW_APPLOOK_WIN_XP, "&Windows XP"},               \
      {2, I, ID_VIEW_APPLOOK_OFF_2003, "Office 200&3"},            \
      {2, I, ID_VIEW_APPLOOK_VS_2005, "Visual Studio.NET 200&5"},  \
      {2, P, 0, "Office 200&7"},                                   \
        {3, I, ID_VIEW_APPLOOK_OFF_2007_BLUE, "&Blue Style"},      \
        {3, I, ID_VIEW_APPLOOK_OFF_2007_BLACK, "B&lack Style"},    \
        {3, I, ID_VIEW_APPLOOK_OFF_2007_SILVER, "&Silver Style"},  \
        {3, I, ID_VIEW_APPLOOK_OFF_2007_AQUA, "&Aqua Style"}

// The bar without a document: File, View, Help. It has no Edit or Window popup and no save or
// print commands. VIEW_MENU ends without a comma, so the table adds one, and the depth 0 row after
// it closes the levels still open.
const M kMainFrameMenu[] = {
  {0, P, 0, "&File"},
    {1, I, ID_FILE_NEW, "&New\tCtrl+N"},
    {1, I, ID_FILE_OPEN, "&Open...\tCtrl+O"},
    {1, I, ID_FILE_CLOSE, "&Close"},
    {1, S, 0, nullptr},
    {1, I, ID_FILE_PRINT_SETUP, "P&rint Setup..."},
    {1, S, 0, nullptr},
    {1, I, ID_FILE_MRU_FILE1, "Recent File", true},
    {1, S, 0, nullptr},
    {1, I, ID_APP_EXIT, "E&xit"},
  VIEW_MENU,
  {0, P, 0, "&Help"},
    {1, I, ID_APP_ABOUT, "&About Orvex..."},
};

// The bar for an open document. The order of the popups is relied on: tests reach File, Edit,
// View, Window and Help as 0 to 4. In the bar above, View is 1 and Help is 2, so an index is good
// for one bar only.
const M kDocumentMenu[] = {
  {0, P, 0, "&File"},
    {1, I, ID_FILE_NEW, "&New\tCtrl+N"},
    {1, I, ID_FILE_OPEN, "&Open...\tCtrl+O"},
    {1, I, ID_FILE_CLOSE, "&Close"},
    {1, I, ID_FILE_SAVE, "&Save\tCtrl+S"},
    {1, I, ID_FILE_SAVE_AS, "Save &As..."},
    {1, S, 0, nullptr},
    {1, I, ID_FILE_PRINT, "&Print...\tCtrl+P"},
    {1, I, ID_FILE_PRINT_PREVIEW, "Print Pre&view"},
    {1, I, ID_FILE_PRINT_SETUP, "P&rint Setup..."},
    {1, S, 0, nullptr},
    {1, I, ID_FILE_MRU_FILE1, "Recent File", true},
    {1, S, 0, nullptr},
    {1, I, ID_APP_EXIT, "E&xit"},
  {0, P, 0, "&Edit"},
    {1, I, ID_EDIT_UNDO, "&Undo\tCtrl+Z"},
    {1, S, 0, nullptr},
    {1, I, ID_EDIT_CUT, "Cu&t\tCtrl+X"},
    {1, I, ID_EDIT_COPY, "&Copy\tCtrl+C"},
    {1, I, ID_EDIT_PASTE, "&Paste\tCtrl+V"},
  VIEW_MENU,
  {0, P, 0, "&Window"},
    {1, I, ID_WINDOW_NEW, "&New Window"},
    {1, I, ID_WINDOW_CASCADE, "&Cascade"},
    {1, I, ID_WINDOW_TILE_HORZ, "&Tile"},
    {1, I, ID_WINDOW_ARRANGE, "&Arrange Icons"},
  {0, P, 0, "&Help"},
    {1, I, ID_APP_ABOUT, "&About Orvex..."},
};

// The items hang under a single depth 0 popup, whose title has no ampersand.
const M kEditPopup[] = {
  {0, P, 0, "Edit"},
    {1, I, ID_EDIT_CUT, "Cu&t\tCtrl+X"},
    {1, I, ID_EDIT_COPY, "&Copy\tCtrl+C"},
    {1, I, ID_EDIT_PASTE, "&Paste\tCtrl+V"},
};

// The same four commands, in the same order, as the Office 2007 popup of the View menu. These rows
// stand at depth 0 with no popup above them to name the family, so each text spells it out.
const M kThemeMenu[] = {
  {0, I, ID_VIEW_APPLOOK_OFF_2007_BLUE, "Office 2007 (&Blue Style)"},
  {0, I, ID_VIEW_APPLOOK_OFF_2007_BLACK, "Office 2007 (B&lack Style)"},
  {0, I, ID_VIEW_APPLOOK_OFF_2007_SILVER, "Office 2007 (&Silver Style)"},
  {0, I, ID_VIEW_APPLOOK_OFF_2007_AQUA, "Office 2007 (&Aqua Style)"},
};

// A number need only be unique within its own kind of table: IDR_MAINFRAME also names a toolbar,
// an accelerator table and an icon.
const fw::MenuResource kMenus[] = {
  {IDR_POPUP_EDIT, kEditPopup},
  {IDR_MAINFRAME, kMainFrameMenu},
  {IDR_ORVEXTYPE, kDocumentMenu},
  {IDR_THEME_MENU, kThemeMenu},
};

} // namespace

const std::span<const fw::MenuResource> menus{kMenus};

} // namespace res
