/*
 * Owns the bars as members, so they live as long as the frame object, and declares the handlers
 * that the message map binds to commands. The look handlers share the current look through the
 * application object, not through a member here.
 */
#pragma once
// The main window: the MDI frame with its menu bar, "Standard" toolbar and status bar.
#include "framework/frames/CMDIFrameWndEx.h"
#include "framework/menus/MenuBar.h"
#include "framework/status/StatusBar.h"
#include "framework/toolbars/ToolBar.h"
#include "framework/toolbars/UserImages.h"

class CMainFrame : public fw::CMDIFrameWndEx {
  FW_DECLARE_DYNAMIC(CMainFrame)
  FW_DECLARE_MESSAGE_MAP()
public:
  CMainFrame();
  ~CMainFrame() override;

  bool PreCreateWindow(fw::CREATESTRUCT& cs) override;
  bool LoadFrame(unsigned nIDResource, unsigned style, fw::CWnd* parent, fw::CCreateContext* context) override;

  fw::MenuBar m_wndMenuBar;
  fw::ToolBar m_wndToolBar;
  fw::StatusBar m_wndStatusBar;
  // OnCreate may register a pointer to this member with the framework, so it must stay valid while
  // registered.
  fw::UserImages m_UserImages{this};

  void OnWindowManager();
  void OnViewCustomize();
  fw::ToolBar* OnToolbarCreateNew(const QString& name) override;
  void OnApplicationLook(unsigned id);
  void OnUpdateApplicationLook(fw::CCmdUI* pCmdUI);

protected:
  int OnCreate(fw::CREATESTRUCT* cs) override;
};
