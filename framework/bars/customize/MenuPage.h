#pragma once
// The Menu tab: which of the frame's menus the menu bar shows for editing; that menu, or a
// registered context menu, back as its resource has it; how menus open, and whether they cast
// a shadow.
#include <QWidget>

class QCheckBox;
class QComboBox;

namespace fw {

class CMDIFrameWnd;

// The frame's menus as their resources have them and the menu bar without the user's commands;
// the registered context menus keep their edits.
void ResetFrameMenus(CMDIFrameWnd& frame);

class MenuPage : public QWidget {
  Q_OBJECT
public:
  MenuPage(CMDIFrameWnd& frame, bool offerAnimations, bool offerShadows, QWidget* parent);

private:
  QComboBox* m_pFrameMenus;
  QComboBox* m_pAnimations;
  QCheckBox* m_pShadows;
  QComboBox* m_pContextMenus;
};

} // namespace fw
