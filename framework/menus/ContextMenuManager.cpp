/*
 * Checks that a menu resource exists before storing its number under a name.
 */
#include "framework/menus/ContextMenuManager.h"

#include "framework/core/Resources.h"

namespace fw {

bool ContextMenuManager::AddMenu(const QString& name, unsigned menuId)
{
  if (!FindMenu(menuId))
    return false;
  // A name registered before now stands for the new menu.
  m_menus.insert(name, menuId);
  return true;
}

} // namespace fw
