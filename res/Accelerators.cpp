// Accelerator table 128, in its stored order; it stays in force whether or not a child window is open.
#include "res/OrvexResources.h"
#include "res/resource.h"

#include <Qt>

namespace res {
namespace {

const fw::AcceleratorResource kMainFrameKeys[] = {
  {Qt::CTRL | Qt::Key_C, ID_EDIT_COPY},
  {Qt::CTRL | Qt::Key_Insert, ID_EDIT_COPY},
  {Qt::SHIFT | Qt::Key_Delete, ID_EDIT_CUT},
  {Qt::CTRL | Qt::Key_X, ID_EDIT_CUT},
  {Qt::CTRL | Qt::Key_V, ID_EDIT_PASTE},
  {Qt::SHIFT | Qt::Key_Insert, ID_EDIT_PASTE},
  {Qt::ALT | Qt::Key_Backspace, ID_EDIT_UNDO},
  {Qt::CTRL | Qt::Key_Z, ID_EDIT_UNDO},
  {Qt::CTRL | Qt::Key_N, ID_FILE_NEW},
  {Qt::CTRL | Qt::Key_O, ID_FILE_OPEN},
  {Qt::CTRL | Qt::Key_P, ID_FILE_PRINT},
  {Qt::CTRL | Qt::Key_S, ID_FILE_SAVE},
  {Qt::Key_F6, ID_NEXT_PANE},
  {Qt::SHIFT | Qt::Key_F6, ID_PREV_PANE},
};

const fw::AcceleratorTableResource kTables[] = {
  {IDR_MAINFRAME, kMainFrameKeys},
};

} // namespace

const std::span<const fw::AcceleratorTableResource> accelerators{kTables};

} // namespace res
