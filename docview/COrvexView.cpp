#include "docview/COrvexView.h"

#include "docview/COrvexDoc.h"
#include "framework/vtk/RenderHostWindow.h"

#include <vtkBMPReader.h>
#include <vtkImageActor.h>
#include <vtkImageMapper3D.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

FW_IMPLEMENT_DYNCREATE(COrvexView, fw::CView)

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
  m_pRenderer->AddActor(m_pImageActor);
}

void COrvexView::OnDraw(fw::CDC*)
{
  // On screen the host window paints the scene itself.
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
