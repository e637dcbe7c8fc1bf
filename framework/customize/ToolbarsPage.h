#pragma once
// The Toolbars tab: the menu bar and every toolbar of the frame, checked while shown; making,
// renaming and deleting the user's own toolbars; resetting one or all; text labels under the
// images.
#include <QWidget>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace fw {

class CMDIFrameWndEx;
class ToolBar;

class ToolbarsPage : public QWidget {
  Q_OBJECT
public:
  ToolbarsPage(CMDIFrameWndEx& frame, bool offerTextLabels, QWidget* parent);
  void EnableUserDefinedToolbars(bool enable);

  QListWidget* List() const { return m_pList; }
  QPushButton* Button(const QString& objectName) const;
  // Asks for a name, then makes the toolbar; the name asked for can be given by a caller.
  void NewToolbar(const QString& name = {});
  void RenameToolbar(const QString& name = {});

private:
  void Refill();
  ToolBar* Selected() const;
  bool MenuBarSelected() const;
  void UpdateButtons();

  CMDIFrameWndEx& m_frame;
  bool m_bUserToolbars = false;
  QListWidget* m_pList;
  QCheckBox* m_pTextLabels;
};

} // namespace fw
