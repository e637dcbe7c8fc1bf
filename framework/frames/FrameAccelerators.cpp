/*
 * Turns a key table into shortcuts of the main window and rebuilds them when the keyboard manager
 * reports a change to that table. Install uses the frame's main window and MDI area, and ends by
 * calling m_installed, through which the menus read Bindings() again.
 */
#include "framework/frames/FrameAccelerators.h"

#include "framework/frames/CMDIFrameWnd.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QShortcut>

namespace fw {
namespace {

QList<KeyBinding> keyBindings(const CMDIFrameWnd& frame, unsigned tableId)
{
  KeyboardManager* keyboard = frame.GetKeyboardManager();
  return keyboard ? keyboard->Table(tableId) : ResourceKeyBindings(tableId);
}

} // namespace

void FrameAccelerators::Install(unsigned tableId)
{
  qDeleteAll(m_shortcuts);
  m_shortcuts.clear();
  m_nTable = tableId;
  KeyboardManager* keyboard = m_frame.GetKeyboardManager();
  // Connected once: the lambda compares with m_nTable as it is when the signal comes, so it serves
  // tables installed later too. With the MDI area as context, the connection ends when that area
  // is destroyed.
  if (keyboard && !m_keyboardChanges)
    m_keyboardChanges =
      QObject::connect(keyboard, &KeyboardManager::TableChanged, m_frame.MdiArea(), [this](unsigned table) {
        if (table == m_nTable)
          Install(table);
      });
  for (const KeyBinding& entry : keyBindings(m_frame, tableId)) {
    auto* shortcut = new QShortcut(entry.key, m_frame.MainWindow());
    shortcut->setContext(Qt::WindowShortcut);
    const unsigned id = entry.command;
    // An accelerator of an unavailable command does nothing: SendCommand asks first.
    QObject::connect(shortcut, &QShortcut::activated, shortcut, [this, id] { m_frame.SendCommand(id); });
    m_shortcuts.append(shortcut);
  }
  m_installed();
}

QList<KeyBinding> FrameAccelerators::Bindings() const
{
  return m_nTable == 0 ? QList<KeyBinding>() : keyBindings(m_frame, m_nTable);
}

} // namespace fw
