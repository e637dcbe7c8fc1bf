#pragma once
// The extended MDI main frame: the MDI frame together with the framework's bars and docking.
// Loading it lets the application restore its saved workspace (PreLoadState first).
#include "framework/frames/CMDIFrameWnd.h"

namespace fw {

class CMDIFrameWndEx : public CMDIFrameWnd {
  FW_DECLARE_DYNAMIC(CMDIFrameWndEx)
public:
  bool LoadFrame(unsigned nIDResource, unsigned style, CWnd* parent, CCreateContext* context) override;
  // The main frame's workspace is saved as it closes.
  void OnClose() override;
};

} // namespace fw
