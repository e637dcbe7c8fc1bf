#pragma once
// The extended MDI main frame: the MDI frame together with the framework's bars and docking.
// Loading it lets the application restore its saved workspace (PreLoadState first).
#include "framework/frames/CMDIFrameWnd.h"

#include <QStringList>
#include <memory>
#include <vector>

class QSettings;
class QToolBar;

namespace fw {

class DockingManager;
class PaneMenu;
class ToolBar;

class CMDIFrameWndEx : public CMDIFrameWnd {
  FW_DECLARE_DYNAMIC(CMDIFrameWndEx)
public:
  CMDIFrameWndEx();
  ~CMDIFrameWndEx() override;

  bool LoadFrame(unsigned nIDResource, unsigned style, CWnd* parent, CCreateContext* context) override;
  // The main frame's workspace is saved as it closes.
  void OnClose() override;

  // The bar area's context menu lists the bars and ends with an entry that sends customizeCmd;
  // the menus' entry viewToolbarsEntryId is replaced by the same list.
  bool EnablePaneMenu(bool enable, unsigned customizeCmd, const QString& customizeLabel, unsigned viewToolbarsEntryId,
                      bool contextMenuToolbarsOnly = false, bool viewMenuToolbarsOnly = false);
  // The sides at which the frame accepts bars and panes.
  bool EnableDocking(unsigned mask);
  // Docks pane (a bar of the framework) at the side of its own alignment, after those docked before.
  template <class Pane>
  bool DockPane(Pane* pane)
  {
    return DockBar(pane->Bar(), pane->GetEnabledAlignment());
  }
  bool DockBar(QToolBar* bar, unsigned alignment);
  // Smart docking (0x80) shows the docking markers while a bar or pane is dragged; process-wide.
  static void SetDockingMode(unsigned mode);
  // Docked dockable panes at the sides of mask can hide automatically.
  bool EnableAutoHideBars(unsigned mask);
  DockingManager* GetDockingManager() const { return m_pDocking.get(); }
  void SaveDockingState(QSettings& settings) const;
  void LoadDockingState(const QSettings& settings);

  QMenu* CreateBarContextMenu() override;
  void PrepareMenu(QMenu* menu) override;

  // The user may make toolbars with the control ids firstId to lastId; their state is kept
  // with the frame's other bars (registryEntry is not used: there is one profile).
  bool InitUserToolbars(const QString& registryEntry, unsigned firstId, unsigned lastId);
  // The user-defined toolbar at index (0 for the first id), or null.
  ToolBar* GetUserToolbarByIndex(int index) const;
  // The create-toolbar request of the customization dialog: a user-defined toolbar titled name
  // at the first free id, or null when none can be made.
  virtual ToolBar* OnToolbarCreateNew(const QString& name);
  // Deletes a user-defined toolbar; false for any other bar.
  bool DeleteToolBar(ToolBar* bar);
  bool IsUserToolbarsEnabled() const { return !m_userToolbars.empty(); }
  int GetUserToolbarLimit() const { return int(m_userToolbars.size()); }
  // The user-defined toolbars of an earlier run come back before the layout places them.
  void LoadUserToolbars(const QSettings& settings);
  void SaveUserToolbars(QSettings& settings) const;

protected:
  int OnCreate(CREATESTRUCT* cs) override;

private:
  ToolBar* MakeUserToolbar(int index, const QString& name);

  std::unique_ptr<DockingManager> m_pDocking;
  std::unique_ptr<PaneMenu> m_pPaneMenu;
  unsigned m_nFirstUserToolbarId = 0;
  std::vector<std::unique_ptr<ToolBar>> m_userToolbars; // one slot an id; null where free
  unsigned m_nPaneMenuEntry = 0;
  bool m_bContextMenuToolbarsOnly = false;
  bool m_bViewMenuToolbarsOnly = false;
};

} // namespace fw
