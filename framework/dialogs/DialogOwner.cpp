/*
 * Keeps one process-wide owner pointer, null until set, and returns it unchanged.
 */
#include "framework/dialogs/DialogOwner.h"

namespace fw {
namespace {

DialogOwner* g_owner = nullptr;

} // namespace

void SetDialogOwner(DialogOwner* owner)
{
  g_owner = owner;
}

DialogOwner* GetDialogOwner()
{
  return g_owner;
}

} // namespace fw
