#pragma once
// A view: the window inside a frame that shows a document. The framework makes views through
// their run-time class; a view deletes its own object once its window is gone.
#include "framework/frames/CWnd.h"

namespace fw {

class CDocument;
class CFrameWnd;

class CView : public CWnd {
  FW_DECLARE_DYNAMIC(CView)
  FW_DECLARE_MESSAGE_MAP()
public:
  CView() = default;
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  CFrameWnd* GetParentFrame() const;

  // Once, after the document has opened and before the frame is first shown.
  virtual void OnInitialUpdate();
  // Draws the view; the printing flag of pDC tells screen from page.
  virtual void OnDraw(CDC* pDC);

  int OnCreate(CREATESTRUCT* cs) override;
  void OnPaint(CDC* pDC) override;
  void PostNcDestroy() override;

  // Next and previous pane move between the panes of a split view; views here are never split.
  void OnNextPaneCmd(unsigned id);
  void OnUpdateNextPaneMenu(CCmdUI* pCmdUI);

private:
  friend class CDocument;
  CDocument* m_pDocument = nullptr;
};

} // namespace fw
