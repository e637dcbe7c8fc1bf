#pragma once
// The main window: the MDI frame with its bars.
#include "framework/frames/CMDIFrameWndEx.h"

class CMainFrame : public fw::CMDIFrameWndEx {
  FW_DECLARE_DYNAMIC(CMainFrame)
public:
  CMainFrame();
  ~CMainFrame() override;

  bool PreCreateWindow(fw::CREATESTRUCT& cs) override;
  bool LoadFrame(unsigned nIDResource, unsigned style, fw::CWnd* parent, fw::CCreateContext* context) override;

protected:
  int OnCreate(fw::CREATESTRUCT* cs) override;
};
