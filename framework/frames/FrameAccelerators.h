#pragma once
// The frame's accelerator table: its keys as shortcuts of the main window, each of which sends
// its command along the frame's route (an unavailable command does nothing). The keys are the
// keyboard manager's (the resource's without one) and follow its changes of the table. The
// shortcuts are the main window's children; this replaces them at each install.
#include "framework/menus/KeyboardManager.h"

#include <QList>
#include <QMetaObject>
#include <functional>

class QShortcut;

namespace fw {

class CMDIFrameWnd;

class FrameAccelerators {
public:
  // installed runs after each install, so that whatever shows the keys can show them anew.
  FrameAccelerators(CMDIFrameWnd& frame, std::function<void()> installed)
    : m_frame(frame), m_installed(std::move(installed))
  {
  }

  void Install(unsigned tableId);
  // The table installed last (0 before any) and its keys.
  unsigned Table() const { return m_nTable; }
  QList<KeyBinding> Bindings() const;

private:
  CMDIFrameWnd& m_frame;
  std::function<void()> m_installed;
  QList<QShortcut*> m_shortcuts;
  unsigned m_nTable = 0;
  QMetaObject::Connection m_keyboardChanges;
};

} // namespace fw
