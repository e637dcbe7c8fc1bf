#pragma once
// What resting on a command's button shows: its prompt in the status bar's message pane (the
// idle prompt again when the pointer leaves) and its extended tooltip, label and description
// from the command's string.
class QWidget;

namespace fw {

class BarHost;

void PresentCommand(QWidget* button, unsigned id, BarHost& frame);

} // namespace fw
