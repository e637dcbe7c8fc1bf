#pragma once
// The extended MDI child frame.
#include "framework/frames/CMDIChildWnd.h"

namespace fw {

class CMDIChildWndEx : public CMDIChildWnd {
  FW_DECLARE_DYNAMIC(CMDIChildWndEx)
};

} // namespace fw
