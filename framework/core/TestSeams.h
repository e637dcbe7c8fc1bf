#pragma once
// Failure points of framework services that cannot be made to fail on a working machine (OLE
// readiness, bar creation ...). Only code can switch them, so tests reach those failure paths;
// nothing outside the program (no option, no environment variable) can.
namespace fw::seams {

enum class Seam {
  OleInit,
  FrameCreate,
  MenuBarCreate,
  ToolBarCreate,
  ToolBarLoad,
  StatusBarCreate,
  SceneRender, // a frame of a view's scene runs out of memory
  Count
};

void SetFailing(Seam seam, bool failing);
bool Fails(Seam seam);
void Reset();

} // namespace fw::seams
