#include "framework/frames/FrameMenus.h"

#include "framework/frames/CMDIFrameWnd.h"
#include "framework/frames/FrameAccelerators.h"
#include "framework/menus/MenuBar.h"
#include "framework/menus/MenuFactory.h"
#include "framework/menus/MenuItemEdits.h"

#include <QMainWindow>
#include <QMenu>

#include <utility>

namespace fw {

void FrameMenus::Show(unsigned menuId)
{
  const MenuResource* menu = FindMenu(menuId);
  if (!menu)
    return;
  m_nCurrent = menuId;
  // The switch may come from an item of the shown popups, whose signal is still being
  // delivered: they are kept until the next switch.
  qDeleteAll(m_retiredPopups);
  m_retiredPopups = std::exchange(m_popups, BuildMenuPopups(*menu, m_frame, m_frame.MainWindow()));
  ApplyMenuItemEdits(menuId, m_popups, m_frame);
  ShowKeys();
  if (m_pMenuBar)
    m_pMenuBar->ShowMenus(m_popups);
}

void FrameMenus::SetMenuBar(MenuBar* bar)
{
  m_pMenuBar = bar;
  if (bar)
    bar->ShowMenus(m_popups);
}

void FrameMenus::ShowKeys()
{
  if (m_keys.Table() == 0)
    return;
  const QList<KeyBinding> table = m_keys.Bindings();
  ShowMenuKeys(m_popups, [&table](unsigned id) {
    QList<QKeySequence> keys;
    for (const KeyBinding& binding : table)
      if (binding.command == id)
        keys.append(binding.key);
    return keys;
  });
}

} // namespace fw
