#pragma once
// The extended MDI main frame: the MDI frame together with the framework's bars and docking.
// Loading it lets the application restore its saved workspace (PreLoadState first).
#include "framework/frames/CMDIFrameWnd.h"

#include <memory>

namespace fw {

class PaneMenu;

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
  QMenu* CreateBarContextMenu() override;
  void PrepareMenu(QMenu* menu) override;

protected:
  int OnCreate(CREATESTRUCT* cs) override;

private:
  std::unique_ptr<PaneMenu> m_pPaneMenu;
  unsigned m_nPaneMenuEntry = 0;
  bool m_bContextMenuToolbarsOnly = false;
  bool m_bViewMenuToolbarsOnly = false;
};

} // namespace fw
