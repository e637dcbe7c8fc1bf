#pragma once
// The extended application: adds the context-menu, keyboard and tooltip managers and the
// loading of the frame's saved workspace, with PreLoadState as the hook before it.
#include "framework/app/CWinApp.h"
#include "framework/menus/ContextMenuManager.h"
#include "framework/menus/KeyboardManager.h"
#include "framework/toolbars/TooltipManager.h"

namespace fw {

class CFrameWnd;

class CWinAppEx : public CWinApp {
public:
  // resourceSmartUpdate: detect menu and toolbar resources that changed since the workspace
  // state was saved, and merge them in.
  explicit CWinAppEx(bool resourceSmartUpdate = false);

  bool InitContextMenuManager();
  bool InitKeyboardManager();
  bool InitTooltipManager();
  ContextMenuManager* GetContextMenuManager() const override { return m_pContextMenuManager.get(); }
  TooltipManager* GetTooltipManager() const override { return m_pTooltipManager.get(); }
  // The user's shortcut keys; null until InitKeyboardManager.
  KeyboardManager* GetKeyboardManager() const override { return m_pKeyboardManager.get(); }

  // Called by the frame while it loads: PreLoadState, then the saved workspace is restored.
  void LoadState(CFrameWnd* frame) override;
  // Called as the main frame closes: its workspace goes into the profile.
  void SaveState(CFrameWnd* frame) override;
  virtual void PreLoadState() {}

private:
  bool m_bResourceSmartUpdate;
  std::unique_ptr<ContextMenuManager> m_pContextMenuManager;
  std::unique_ptr<TooltipManager> m_pTooltipManager;
  std::unique_ptr<KeyboardManager> m_pKeyboardManager;
};

} // namespace fw
