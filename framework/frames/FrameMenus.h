#pragma once
// The frame's menu: the popups of the menu resource shown now, with the user's edits, the keys
// of the frame's accelerators and, once a menu bar pane is set, shown in it. The popups are the
// main window's children; the frame's window deletes them with it.
#include <QList>

class QMenu;

namespace fw {

class CMDIFrameWnd;
class FrameAccelerators;
class MenuBar;

class FrameMenus {
public:
  FrameMenus(CMDIFrameWnd& frame, const FrameAccelerators& keys) : m_frame(frame), m_keys(keys) {}

  // Builds menu resource menuId afresh and shows it; nothing changes when there is none.
  void Show(unsigned menuId);
  unsigned Current() const { return m_nCurrent; }
  const QList<QMenu*>& Popups() const { return m_popups; }
  // The pane that shows the menu (none: the menu is built but not shown); it shows the current
  // popups at once.
  void SetMenuBar(MenuBar* bar);
  MenuBar* GetMenuBar() const { return m_pMenuBar; }
  // The items take the keys of the accelerator table installed now; before any is installed
  // they keep the keys their texts name.
  void ShowKeys();

private:
  CMDIFrameWnd& m_frame;
  const FrameAccelerators& m_keys;
  MenuBar* m_pMenuBar = nullptr;
  QList<QMenu*> m_popups;
  QList<QMenu*> m_retiredPopups; // the popups shown before the last switch
  unsigned m_nCurrent = 0;
};

} // namespace fw
