#pragma once
// The child frame of an image document: the framework's MDI child as it is.
#include "framework/frames/CMDIChildWndEx.h"

class CChildFrame : public fw::CMDIChildWndEx {
  FW_DECLARE_DYNCREATE(CChildFrame)
public:
  CChildFrame() = default;
  ~CChildFrame() override = default;

  bool PreCreateWindow(fw::CREATESTRUCT& cs) override;
};
