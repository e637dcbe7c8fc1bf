// Accelerator table 128, in its stored order; it stays in force whether or not a child window is open.
#include "res/OrvexResources.h"
#include "res/resource.h"

namespace res {
namespace {

const fw::AcceleratorResource kMainFrameKeys[] = {
  {"Ctrl+C", ID_EDIT_COPY},
  {"Ctrl+Ins", ID_EDIT_COPY},
  {"Shift+Del", ID_EDIT_CUT},
  {"Ctrl+X", ID_EDIT_CUT},
  {"Ctrl+V", ID_EDIT_PASTE},
  {"Shift+Ins", ID_EDIT_PASTE},
  {"Alt+Backspace", ID_EDIT_UNDO},
  {"Ctrl+Z", ID_EDIT_UNDO},
  {"Ctrl+N", ID_FILE_NEW},
  {"Ctrl+O", ID_FILE_OPEN},
  {"Ctrl+P", ID_FILE_PRINT},
  {"Ctrl+S", ID_FILE_SAVE},
  {"F6", ID_NEXT_PANE},
  {"Shift+F6", ID_PREV_PANE},
};

const fw::AcceleratorTableResource kTables[] = {
  {IDR_MAINFRAME, kMainFrameKeys},
};

} // namespace

const std::span<const fw::AcceleratorTableResource> accelerators{kTables};

} // namespace res
