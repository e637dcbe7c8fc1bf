#pragma once
// The main frame's workspace in the profile: the window's size, place and maximized state, the
// bars' places, floating positions and visibility, and the buttons of each toolbar. A saved workspace that cannot be
// read back is ignored, so the frame keeps its default layout.
namespace fw {

class CMDIFrameWnd;
class Profile;

void SaveWorkspace(CMDIFrameWnd& frame, Profile& profile);
// False when nothing usable was saved; the frame then keeps its first-start layout.
// mergeResourceChanges: toolbars take in what their resources gained or lost since the save.
bool RestoreWorkspace(CMDIFrameWnd& frame, Profile& profile, bool mergeResourceChanges);

} // namespace fw
