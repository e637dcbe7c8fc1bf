#pragma once
// The main frame's workspace in the profile: the window's size, place and maximized state, the
// bars' places, floating positions and visibility. A saved workspace that cannot be read back
// is ignored, so the frame keeps its default layout.
namespace fw {

class CMDIFrameWnd;
class Profile;

void SaveWorkspace(CMDIFrameWnd& frame, Profile& profile);
// False when nothing usable was saved; the frame then keeps its first-start layout.
bool RestoreWorkspace(CMDIFrameWnd& frame, Profile& profile);

} // namespace fw
