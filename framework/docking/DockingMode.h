#pragma once
// How bars and panes dock while the user drags them: a process-wide setting that the docking
// manager reads at the start of every drag. Smart docking shows the docking markers.
namespace fw {

enum class DockingMode : unsigned {
  Immediate = 0x01, // the pane moves with the pointer and docks at once
  Standard = 0x02,  // a drag rectangle shows where the pane will go
  Smart = 0x80,     // docking markers and a preview of where the pane will land
};

DockingMode GetDockingMode();
void SetDockingMode(DockingMode mode);

} // namespace fw
