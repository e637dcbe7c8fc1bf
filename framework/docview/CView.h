#pragma once
// A view: the window inside a frame that shows a document. The framework makes views through
// their run-time class; a view deletes its own object once its window is gone.
#include "framework/print/PageSource.h"
#include "framework/window/CWnd.h"

namespace fw {

class CDocument;
class CFrameWnd;
class CPrintInfo;

class CView : public CWnd, public PageSource {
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

  // Printing, in the order a run calls them. OnPreparePrinting starts every run and preview: true
  // to go on (the default print preparation's answer). OnPrepareDC readies each page; without a
  // page count it ends the run after page 1. OnPrint draws the page through OnDraw.
  bool OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override;
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  // The default print preparation: the print dialog (not for a preview or a direct print) and
  // the printer of the run; false when the user cancels or there is no printer to print on.
  bool DoPreparePrinting(CPrintInfo* pInfo);
  // Print (with the print dialog) and Print Direct (with the current printer and options).
  void OnFilePrint(unsigned id);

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
