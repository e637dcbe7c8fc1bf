#pragma once
// The menu bar pane: a dockable bar that shows the frame's current menu, one title per
// top-level popup, then the commands the user put on it. The frame owns the popups and hands
// over new ones when its menu changes; the bar keeps its place meanwhile. Its widget is a child
// of the frame's main window, which deletes it with the frame's window.
#include "framework/window/CWnd.h"

#include <QList>

class QMenu;
class QToolBar;

namespace fw {

class MenuBarHost;
class MenuBarCommands;
class MenuBarWidget;
class MenuTitleButton;

// Bar style bits of panes.
enum PaneStyle : unsigned {
  CBRS_SIZE_DYNAMIC = 0x0004,
  CBRS_HIDE_INPLACE = 0x0008,
  CBRS_TOOLTIPS = 0x0010,
  CBRS_FLYBY = 0x0020, // prompts in the status bar while the pointer moves over the bar
  CBRS_BORDER_TOP = 0x0200,
  CBRS_BORDER_BOTTOM = 0x0800,
  CBRS_ALIGN_TOP = 0x2000,
  CBRS_ALIGN_BOTTOM = 0x8000,
  CBRS_ALIGN_ANY = 0xF000,
  CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM,
  CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP,
  CBRS_GRIPPER = 0x00400000,
  CBRS_ALL = 0x0040FFFF,
};

class MenuBar : public CWnd {
public:
  // Creates the bar above the other top bars of parent, a frame that hosts a menu bar; false when
  // it cannot be made.
  bool Create(CWnd* parent, unsigned style, unsigned id);

  unsigned GetPaneStyle() const { return m_dwStyle; }
  void SetPaneStyle(unsigned style);
  unsigned GetDlgCtrlID() const { return m_nID; }

  QToolBar* Bar() const;
  // The sides (alignment mask) the bar may dock to once the frame docks it.
  void EnableDocking(unsigned mask) { m_dwDockAlignment = mask; }
  unsigned GetEnabledAlignment() const { return m_dwDockAlignment; }
  // The titles in order, for the frame's current menu.
  const QList<MenuTitleButton*>& Titles() const;
  // Shows popups as the bar's titles.
  void ShowMenus(const QList<QMenu*>& popups);
  // The commands the user put on the bar after its titles (null before Create).
  MenuBarCommands* Commands() const { return m_pCommands; }

protected:
  QWidget* MakeWidget(const CREATESTRUCT& cs) override;
  void OnDestroy() override;

private:
  MenuBarWidget* Widget() const;

  MenuBarHost* m_pFrame = nullptr;
  MenuBarCommands* m_pCommands = nullptr; // a child of the bar's widget
  unsigned m_nID = 0;
  unsigned m_dwStyle = 0;
  unsigned m_dwDockAlignment = CBRS_ALIGN_ANY;
};

} // namespace fw
