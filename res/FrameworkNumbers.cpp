// Orvex's tables name the framework's own commands, strings and bars by the numbers of
// resource.h, while the framework handles them by its own constants: each pair must be one number.
#include "framework/core/StandardIds.h"
#include "res/resource.h"

// These comparisons are made while compiling and add nothing to the program. If a pair drifts
// apart the build stops; otherwise a menu row or button would send a number that the framework
// takes for another command or does not know.
static_assert(ID_FILE_NEW == fw::cmd::FileNew);
static_assert(ID_FILE_OPEN == fw::cmd::FileOpen);
static_assert(ID_FILE_CLOSE == fw::cmd::FileClose);
static_assert(ID_FILE_SAVE == fw::cmd::FileSave);
static_assert(ID_FILE_SAVE_AS == fw::cmd::FileSaveAs);
static_assert(ID_FILE_PRINT_SETUP == fw::cmd::FilePrintSetup);
static_assert(ID_FILE_PRINT == fw::cmd::FilePrint);
static_assert(ID_FILE_PRINT_DIRECT == fw::cmd::FilePrintDirect);
static_assert(ID_FILE_PRINT_PREVIEW == fw::cmd::FilePrintPreview);
// Only the first and last numbers of the recent-file range are compared; the ones between them are
// not checked here.
static_assert(ID_FILE_MRU_FILE1 == fw::cmd::FileMruFirst);
static_assert(ID_FILE_MRU_FILE16 == fw::cmd::FileMruLast);
static_assert(ID_WINDOW_NEW == fw::cmd::WindowNew);
static_assert(ID_WINDOW_ARRANGE == fw::cmd::WindowArrange);
static_assert(ID_WINDOW_CASCADE == fw::cmd::WindowCascade);
static_assert(ID_WINDOW_TILE_HORZ == fw::cmd::WindowTileHorz);
static_assert(ID_WINDOW_TILE_VERT == fw::cmd::WindowTileVert);
static_assert(ID_APP_ABOUT == fw::cmd::AppAbout);
static_assert(ID_APP_EXIT == fw::cmd::AppExit);
static_assert(ID_NEXT_PANE == fw::cmd::NextPane);
static_assert(ID_PREV_PANE == fw::cmd::PrevPane);
static_assert(ID_VIEW_TOOLBAR == fw::cmd::ViewToolbar);
static_assert(ID_VIEW_STATUS_BAR == fw::cmd::ViewStatusBar);
static_assert(ID_INDICATOR_CAPS == fw::cmd::IndicatorCaps);
static_assert(ID_INDICATOR_NUM == fw::cmd::IndicatorNum);
static_assert(ID_INDICATOR_SCRL == fw::cmd::IndicatorScroll);
// Compared with a control's constant, not a command's, although the name begins like the view
// commands above.
static_assert(ID_VIEW_MENUBAR == fw::ctrl::MenuBar);
// The strings have their own group of constants, so a string number is never compared with a
// command.
static_assert(IDS_APP_TITLE == fw::str::AppTitle);
static_assert(IDS_IDLE_MESSAGE == fw::str::IdleMessage);
static_assert(IDS_MDI_CHILD == fw::str::MdiChild);
static_assert(IDS_PREVIEW_CLOSE == fw::str::PreviewClose);
