#pragma once
// The Windows dialog: lists the main frame's child windows, several of which may be selected,
// and activates, saves, closes, cascades, tiles or minimizes them.
#include <QDialog>

class QListWidget;
class QPushButton;

namespace fw {

class CMDIFrameWnd;
class CMDIChildWnd;

class WindowsDialog : public QDialog {
public:
  WindowsDialog(CMDIFrameWnd& frame, bool withHelp);

  QListWidget* List() const { return m_list; }
  QPushButton* Button(const QString& objectName) const;

private:
  void Fill();
  QList<CMDIChildWnd*> Selected() const;
  void UpdateButtons();
  void Activate();
  void SaveSelected();
  void CloseSelected();
  void Arrange(void (CMDIFrameWnd::*arrange)());
  void MinimizeSelected();

  CMDIFrameWnd& m_frame;
  QListWidget* m_list;
};

} // namespace fw
