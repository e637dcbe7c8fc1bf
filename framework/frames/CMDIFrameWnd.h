#pragma once
// The multiple-document main frame: a QMainWindow whose client area is a QMdiArea of child
// frames. It shows the active child's menu (its own otherwise) in its menu bar pane, once one is
// registered (FrameMenus), runs its accelerator table (FrameAccelerators), routes commands
// (active view, its document, active child frame, application, main frame), arranges its child
// windows (WindowArrangement), lists them in the Window menu (WindowListMenu) and opens files
// dropped on it. It is the host of the bars created in it (MenuBarHost, StatusBarHost).
#include "framework/core/CommandRoute.h"
#include "framework/frames/CFrameWnd.h"
#include "framework/frames/FrameAccelerators.h"
#include "framework/frames/FrameMenus.h"
#include "framework/frames/WindowListMenu.h"
#include "framework/menus/MenuBarHost.h"
#include "framework/menus/MenuFactory.h"
#include "framework/status/StatusBarHost.h"

#include <QList>
#include <QStringList>

class QMainWindow;
class QMdiArea;
class QMenu;

namespace fw {

class CDocManager;
class CMDIChildWnd;
class ContextMenuManager;
class KeyboardManager;
class MenuBar;
class StatusBar;
class ToolBar;

class CMDIFrameWnd : public CFrameWnd, public CommandSink, public MenuBarHost, public StatusBarHost {
  FW_DECLARE_DYNAMIC(CMDIFrameWnd)
  FW_DECLARE_MESSAGE_MAP()
public:
  CMDIFrameWnd() = default;

  bool LoadFrame(unsigned nIDResource, unsigned style, CWnd* parent, CCreateContext* context) override;

  QMainWindow* MainWindow() const override;
  QMdiArea* MdiArea() const { return m_pMdiArea; }
  CMDIChildWnd* MDIGetActive() const;
  QList<CMDIChildWnd*> ChildFrames() const;
  CDocument* GetActiveDocument() const override;

  CommandRoute GetCommandRoute() const;
  // Sends command id along the route; false when nothing takes it (it is then unavailable).
  bool SendCommand(unsigned id) override;
  // The menu resource the bar shows now: the active child's, or the frame's own.
  unsigned CurrentMenuId() const { return m_menus.Current(); }
  // Builds the menu shown now afresh from its resource.
  void ReloadMenu() { ShowMenu(m_menus.Current()); }
  // Shows menu resource menuId, for editing it, until the active child frame changes or
  // ShowActiveMenu puts back the menu of the active child (the frame's own without one).
  void ShowMenuForEditing(unsigned menuId);
  void ShowActiveMenu();
  const QList<QMenu*>& MenuPopups() const { return m_menus.Popups(); }
  // The pane that shows the menu (none: the menu is built but not shown); it shows the current
  // popups at once.
  void SetMenuBar(MenuBar* bar) override { m_menus.SetMenuBar(bar); }
  MenuBar* GetMenuBar() const { return m_menus.GetMenuBar(); }

  // Opens each dropped file as a document.
  virtual void OnDropFiles(const QStringList& paths);
  void DragAcceptFiles(bool accept);

  void OnClose() override;
  void OnUpdateFrameTitle() override;
  // The context menu of the bar area, owned by the caller; none by default.
  virtual QMenu* CreateBarContextMenu() { return nullptr; }

  // The status bar whose message pane shows prompts, and the bars updated when idle.
  void SetMessageBar(StatusBar* bar) override { m_pMessageBar = bar; }
  StatusBar* GetMessageBar() const { return m_pMessageBar; }
  void AddControlBar(ToolBar* bar) override;
  void RemoveControlBar(ToolBar* bar) override;
  const QList<ToolBar*>& ControlBars() const { return m_controlBars; }
  void SetMessageText(const QString& text) override;
  void SetIdleMessage() override;
  // Brings every toolbar button's state up to date, as the frame does whenever it is idle.
  void OnIdleUpdateCmdUI();

  // What the bars ask of the frame that hosts them.
  Profile* GetProfile() override;
  QKeySequence CommandKey(unsigned id) const override;
  const TooltipManager* GetTooltipManager() const override;
  // The application's services that the frame hands on to its customization; null when the
  // application keeps none.
  KeyboardManager* GetKeyboardManager() const;
  ContextMenuManager* GetContextMenuManager() const;
  CDocManager* GetDocManager() const;

  // CommandSink
  void OnMenuCommand(unsigned id) override;
  void UpdateCommandUI(CCmdUI& ui) override;
  void PrepareMenu(QMenu* menu) override;
  void OnMenuHighlight(unsigned id) override;
  void OnMenuClosed() override;

  // The framework's Window menu commands.
  void OnWindowNew();
  void OnWindowCascade();
  void OnWindowTile();
  void OnWindowTileVertically();
  void OnWindowArrange();
  void OnActivateChild(unsigned id);
  // The Window menu gets an item with the text of string textId that sends command id; it
  // opens the Windows dialog (ShowWindowsDialog).
  bool EnableWindowsDialog(unsigned id, unsigned textId, bool showAlways, bool showHelp);
  void ShowWindowsDialog();
  // View, Toolbar and Status Bar: show or hide the bar with that control id, checked while shown.
  void OnBarCheck(unsigned id);
  void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
  QWidget* ControlBarWidget(unsigned id) const;
  static constexpr int kMaxWindowMenuEntries = 9;

protected:
  QWidget* MakeWidget(const CREATESTRUCT& cs) override;
  int OnCreate(CREATESTRUCT* cs) override;
  // A child frame became active (or none is): switches the menu and the title.
  virtual void OnMDIActivate(CMDIChildWnd* child);
  // Shows menu resource menuId in the menu bar.
  virtual void ShowMenu(unsigned menuId);
  // The table's keys as the keyboard manager has them (the resource without one); they follow
  // the manager's changes, and the menus' items show them.
  void InstallAccelerators(unsigned tableId) { m_accelerators.Install(tableId); }

public:
  // The accelerator table installed last (0 before any).
  unsigned AcceleratorTable() const { return m_accelerators.Table(); }

private:
  void RefreshRecentFileItems(QMenu* menu);

  QMdiArea* m_pMdiArea = nullptr;
  FrameAccelerators m_accelerators{*this, [this] { m_menus.ShowKeys(); }};
  FrameMenus m_menus{*this, m_accelerators};
  WindowListMenu m_windowList{*this};
  QList<ToolBar*> m_controlBars;
  StatusBar* m_pMessageBar = nullptr;
};

} // namespace fw
