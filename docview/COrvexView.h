#pragma once
// The image view: a VTK scene with the document's bitmap as an image actor on a dark blue
// background, drawn by a render host window that covers the view.
#include "framework/docview/CView.h"

namespace fw {
class RenderHostWindow;
}
class COrvexDoc;
class vtkImageActor;
class vtkRenderer;

class COrvexView : public fw::CView {
  FW_DECLARE_DYNCREATE(COrvexView)
  FW_DECLARE_MESSAGE_MAP()
public:
  COrvexView();
  ~COrvexView() override;

  COrvexDoc* GetDocument() const;

  bool PreCreateWindow(fw::CREATESTRUCT& cs) override;
  void OnInitialUpdate() override;
  void OnDraw(fw::CDC* pDC) override;
  bool OnPreparePrinting(fw::CPrintInfo* pInfo) override;
  void OnBeginPrinting(fw::CDC* pDC, fw::CPrintInfo* pInfo) override;
  void OnEndPrinting(fw::CDC* pDC, fw::CPrintInfo* pInfo) override;
  void OnDestroy() override;
  bool OnEraseBkgnd(fw::CDC* pDC) override;
  void OnSize(unsigned nType, int cx, int cy) override;
  void OnFilePrintPreview();

  fw::RenderHostWindow* m_pHostWnd = nullptr; // owned; deleted by the destructor
  vtkRenderer* m_pRenderer = nullptr;         // one reference until OnDestroy
  vtkImageActor* m_pImageActor = nullptr;     // one reference until OnDestroy
};
