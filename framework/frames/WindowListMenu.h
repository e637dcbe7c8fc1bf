#pragma once
// The Window menu's list of the open child windows, after the menu's own items: a numbered entry
// a child frame, the active one checked, and, once enabled, the item that opens the Windows
// dialog, which this also shows. Entries send their commands through the frame.
class QMenu;

namespace fw {

class CMDIFrameWnd;

class WindowListMenu {
public:
  explicit WindowListMenu(CMDIFrameWnd& frame) : m_frame(frame) {}

  // The menu that holds the window commands the program came with; one the user put there makes
  // no menu the window list's.
  static bool IsWindowMenu(const QMenu* menu);
  // Puts the list of the child frames open now in place of the one shown before.
  void Refresh(QMenu* menu);

  // The list ends with an item with the text of string textId that sends command id.
  void EnableWindowsDialog(unsigned id, unsigned textId, bool showHelp);
  void ShowWindowsDialog();

private:
  CMDIFrameWnd& m_frame;
  unsigned m_nDialogCommand = 0;
  unsigned m_nDialogText = 0;
  bool m_bDialogHelp = false;
};

} // namespace fw
