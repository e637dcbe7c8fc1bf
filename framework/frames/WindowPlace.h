#pragma once
// A top-level window's saved place (its inside, without the frame) put back on the screen it
// starts on, for when that screen is not the one it was saved on and Qt's own restore gives up.
#include <QRect>

class QScreen;
class QWidget;

namespace fw {

// Gives the window, not shown yet, the saved place's size where that fits the screen (smaller
// where not), and moves it so that it lies on the screen with room for its frame. False when
// nothing usable was saved.
bool PutPlaceOnScreen(QWidget& window, const QRect& saved);

// Moves a frameless window (a floating bar, say) that no screen shows whole onto screen, in the
// size it has where that fits. A window wholly on some screen stays where it is.
void KeepOnAScreen(QWidget& window, const QScreen& screen);

} // namespace fw
