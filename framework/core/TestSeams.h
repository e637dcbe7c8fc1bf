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
  SceneRender,        // a frame of a view's scene runs out of memory
  ShellOpenPeerCheck, // the peer at the other end of the shell's socket reads as another user
  Count
};

void SetFailing(Seam seam, bool failing);
bool Fails(Seam seam);
void Reset();

} // namespace fw::seams
