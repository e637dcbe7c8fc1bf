#pragma once
// How a dialog opens: its frame over the middle of its owner's (of the screen without one), kept
// on the screen, and with the focus. Called before the dialog is shown, so that it appears so at once.
class QDialog;

namespace fw {

void CentreOnOwner(QDialog* dialog);
// Asks the window manager for the focus as the dialog comes up: not every one gives it to a new
// window by itself.
void ActivateOnceShown(QDialog* dialog);

} // namespace fw
