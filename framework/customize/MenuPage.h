#pragma once
// The Menu tab: which of the frame's menus the menu bar shows for editing; a registered context
// menu opened for editing; either back as its resource has it; how menus open, and whether
// they cast a shadow.
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;

namespace fw {

class CMDIFrameWnd;

// The menus the frame shows: its own and those of its application's document templates.
QList<unsigned> FrameMenuIds(const CMDIFrameWnd& frame);

// The frame's menus as their resources have them and the menu bar without the user's commands;
// the registered context menus keep their edits.
void ResetFrameMenus(CMDIFrameWnd& frame);

class MenuPage : public QWidget {
  Q_OBJECT
public:
  MenuPage(CMDIFrameWnd& frame, bool offerAnimations, bool offerShadows, QWidget* parent);

  // The open context menu that commands are carried into, or null.
  QMenu* ContextMenuEditor() const { return m_pContextEditor; }

private:
  void ShowContextMenuForEditing(unsigned menuId);

  CMDIFrameWnd& m_frame;
  QPointer<QMenu> m_pContextEditor;
  unsigned m_nContextEditorMenu = 0;
  QComboBox* m_pFrameMenus;
  QComboBox* m_pAnimations;
  QCheckBox* m_pShadows;
  QComboBox* m_pContextMenus;
};

} // namespace fw
