#include "docview/COrvexView.h"

#include "docview/COrvexDoc.h"
#include "framework/frames/PrintPreview.h"
#include "framework/vtk/RenderHostWindow.h"
#include "res/resource.h"

#include <vtkBMPReader.h>
#include <vtkImageActor.h>
#include <vtkImageMapper3D.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

FW_IMPLEMENT_DYNCREATE(COrvexView, fw::CView)

// clang-format off
FW_BEGIN_MESSAGE_MAP(COrvexView, fw::CView)
  fw::OnCommandRange(ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, &fw::CView::OnFilePrint),
  fw::OnCommand(ID_FILE_PRINT_PREVIEW, &COrvexView::OnFilePrintPreview),
FW_END_MESSAGE_MAP()
// clang-format on

COrvexView::COrvexView()
{
  m_pHostWnd = nullptr;
  m_pRenderer = vtkRenderer::New();
  m_pImageActor = vtkImageActor::New();
}

COrvexView::~COrvexView()
{
  delete m_pHostWnd;
}

COrvexDoc* COrvexView::GetDocument() const
{
  return static_cast<COrvexDoc*>(fw::CView::GetDocument());
}

bool COrvexView::PreCreateWindow(fw::CREATESTRUCT& cs)
{
  return fw::CView::PreCreateWindow(cs);
}

void COrvexView::OnInitialUpdate()
{
  fw::CView::OnInitialUpdate();
  m_pHostWnd = new fw::RenderHostWindow(this);
  m_pHostWnd->GetRenderWindow()->AddRenderer(m_pRenderer);
  m_pRenderer->SetBackground(0.0, 0.0, 0.5);
  COrvexDoc* doc = GetDocument();
  if (!doc || !doc->m_pBmpReader)
    return;
  m_pImageActor->GetMapper()->SetInputConnection(doc->m_pBmpReader->GetOutputPort(0));
  // Whole pixels out to the picture's edges: without the half-pixel border VTK spans the image
  // between its outer pixels' centres, which leaves a picture one pixel high or wide no area.
  m_pImageActor->GetMapper()->BorderOn();
  m_pRenderer->AddActor(m_pImageActor);
}

void COrvexView::OnDraw(fw::CDC* pDC)
{
  // On screen the host window paints the scene itself; pages get it through the host.
  if (!GetDocument())
    return;
  if (!m_pHostWnd)
    return;
  if (!pDC->IsPrinting())
    return;
  m_pHostWnd->DrawDC(pDC);
}

bool COrvexView::OnPreparePrinting(fw::CPrintInfo* pInfo)
{
  return DoPreparePrinting(pInfo);
}

void COrvexView::OnBeginPrinting(fw::CDC*, fw::CPrintInfo*) {}

void COrvexView::OnEndPrinting(fw::CDC*, fw::CPrintInfo*) {}

void COrvexView::OnFilePrintPreview()
{
  fw::AFXPrintPreview(this);
}

void COrvexView::OnDestroy()
{
  if (m_pRenderer) {
    m_pRenderer->Delete();
    m_pRenderer = nullptr;
  }
  if (m_pImageActor) {
    m_pImageActor->Delete();
    m_pImageActor = nullptr;
  }
  fw::CView::OnDestroy();
}

bool COrvexView::OnEraseBkgnd(fw::CDC*)
{
  return true;
}

void COrvexView::OnSize(unsigned nType, int cx, int cy)
{
  fw::CView::OnSize(nType, cx, cy);
  if (m_pHostWnd)
    m_pHostWnd->MoveWindow(0, 0, cx, cy, true);
}
