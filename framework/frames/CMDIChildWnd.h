#pragma once
// A child frame of the MDI main frame: a QMdiSubWindow in the main frame's client area that
// holds one view. Its caption is its document's title.
#include "framework/frames/CFrameWnd.h"

class QMdiSubWindow;

namespace fw {

class CMDIFrameWnd;

class CMDIChildWnd : public CFrameWnd {
  FW_DECLARE_DYNAMIC(CMDIChildWnd)
public:
  CMDIChildWnd() = default;

  CMDIFrameWnd* GetMDIFrame() const;
  QMdiSubWindow* SubWindow() const;
  void ActivateFrame(int nCmdShow = -1) override;
  void MDIActivate();
  // The main frame's caption shows the active child's, so it follows every change of it.
  void OnUpdateFrameTitle() override;

protected:
  QWidget* MakeWidget(const CREATESTRUCT& cs) override;
  void PlaceView(CView* view) override;
};

} // namespace fw
