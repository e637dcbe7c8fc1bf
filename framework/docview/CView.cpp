#include "framework/docview/CView.h"

#include "framework/core/StandardIds.h"
#include "framework/docview/CCreateContext.h"
#include "framework/docview/CDocument.h"
#include "framework/frames/CFrameWnd.h"

namespace fw {

FW_IMPLEMENT_DYNAMIC(CView, CWnd)

FW_BEGIN_MESSAGE_MAP(CView, CWnd)
  OnCommandRange(cmd::NextPane, cmd::PrevPane, &ThisClass::OnNextPaneCmd),
  OnUpdateCommandRange(cmd::NextPane, cmd::PrevPane, &ThisClass::OnUpdateNextPaneMenu),
FW_END_MESSAGE_MAP()

CView::~CView()
{
  if (m_pDocument)
    m_pDocument->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const
{
  for (CWnd* w = GetParent(); w; w = w->GetParent())
    if (auto* frame = dynamic_cast<CFrameWnd*>(w))
      return frame;
  return nullptr;
}

int CView::OnCreate(CREATESTRUCT* cs)
{
  if (CWnd::OnCreate(cs) == -1)
    return -1;
  const auto* context = static_cast<const CCreateContext*>(cs->createParams);
  if (context && context->m_pCurrentDoc)
    context->m_pCurrentDoc->AddView(this);
  return 0;
}

void CView::OnInitialUpdate()
{
  if (GetSafeHwnd())
    GetSafeHwnd()->update();
}

void CView::OnDraw(CDC*) {}

void CView::OnPaint(CDC* pDC)
{
  OnDraw(pDC);
}

void CView::OnNextPaneCmd(unsigned) {}

void CView::OnUpdateNextPaneMenu(CCmdUI* pCmdUI)
{
  pCmdUI->Enable(false); // there is no other pane to go to
}

void CView::PostNcDestroy()
{
  delete this;
}

} // namespace fw
