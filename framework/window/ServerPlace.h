#pragma once
// Qt's record of where a top-level window lies, checked against the display server's. Under some
// window managers a window that becomes managed while shown (a floating bar let go after a drag)
// is reported at the corner of the frame the manager put it in, and Qt keeps that place although
// the window stays where it was: what is saved, and every position mapped from it, is then off by
// the window's own place on the screen.
class QWidget;

namespace fw {

// Brings window's recorded place (a top-level one) back to where the X server shows it, without
// moving it on the screen. Does nothing elsewhere than on X11, or where the two agree.
void SyncPlaceWithServer(QWidget& window);

} // namespace fw
