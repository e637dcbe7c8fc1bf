/*
 * Keeps the mode in a file-local variable that stays Immediate until SetDockingMode is called.
 */
#include "framework/docking/DockingMode.h"

namespace fw {
namespace {

DockingMode g_dockingMode = DockingMode::Immediate;

} // namespace

DockingMode GetDockingMode()
{
  return g_dockingMode;
}

void SetDockingMode(DockingMode mode)
{
  g_dockingMode = mode;
}

} // namespace fw
