#pragma once
// The toolbar customization dialog: modeless, it frees itself when it closes. While it is open
// the bars are in customize mode. Its tabs: Commands, Toolbars, Keyboard, Menu, Options.
#include <QDialog>

class QTabWidget;

namespace fw {

class CMDIFrameWndEx;

class CustomizeDialog : public QDialog {
  Q_OBJECT
public:
  // The option bits of flags decide which options the pages offer.
  enum Flags : unsigned { MenuShadows = 0x1, TextLabels = 0x2, MenuAnimations = 0x4, NoHelp = 0x8 };

  // fillFromMenus: the command lists come from the program's menus.
  CustomizeDialog(CMDIFrameWndEx& frame, bool fillFromMenus, unsigned flags);
  ~CustomizeDialog() override;

  // Lets the user make, rename and delete toolbars on the Toolbars tab.
  void EnableUserDefinedToolbars(bool enable = true);
  // Shows the dialog modeless; false when it could not be shown.
  bool Create();

  QTabWidget* Tabs() const { return m_pTabs; }
  QWidget* Page(const QString& objectName) const;

private:
  CMDIFrameWndEx& m_frame;
  unsigned m_nFlags;
  QTabWidget* m_pTabs;
};

} // namespace fw
