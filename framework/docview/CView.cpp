/*
 * Connects a child window to a document and sends both screen painting and printing through one
 * drawing method. On creation the view joins the document named in its creation context, and its
 * destructor leaves it again. A print command fills a CPrintInfo and hands it with the view to
 * RunPrintJob; the preparation step takes the printer from the document's host, so a view without
 * a document cannot print.
 */
#include "framework/docview/CView.h"

#include "framework/core/StandardIds.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/docview/CCreateContext.h"
#include "framework/docview/CDocument.h"
#include "framework/docview/DocumentHost.h"
#include "framework/frames/CFrameWnd.h"
#include "framework/print/CPrintInfo.h"
#include "framework/print/PrintJob.h"
#include "framework/print/PrinterSetup.h"

#include <QPrinter>

namespace fw {

namespace {

// Where the view's print runs find their printer: the host of its document.
DocumentHost* hostOf(const CView& view)
{
  const CDocument* doc = view.GetDocument();
  return doc ? doc->GetDocumentHost() : nullptr;
}

} // namespace

FW_IMPLEMENT_DYNAMIC(CView, CWnd)

// clang-format off
FW_BEGIN_MESSAGE_MAP(CView, CWnd)
  OnCommandRange(cmd::NextPane, cmd::PrevPane, &ThisClass::OnNextPaneCmd),
  OnUpdateCommandRange(cmd::NextPane, cmd::PrevPane, &ThisClass::OnUpdateNextPaneMenu),
FW_END_MESSAGE_MAP()
// clang-format on

CView::~CView()
{
  // A view created without a context, or whose creation failed early, has no document to leave.
  if (m_pDocument)
    m_pDocument->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const
{
  // The search starts at the parent and stops at the nearest frame, however many plain windows lie
  // between.
  for (CWnd* w = GetParent(); w; w = w->GetParent())
    if (auto* frame = dynamic_cast<CFrameWnd*>(w))
      return frame;
  return nullptr;
}

int CView::OnCreate(CREATESTRUCT* cs)
{
  if (CWnd::OnCreate(cs) == -1)
    return -1;
  // CFrameWnd::CreateView passes its context here through createParams; without one the view
  // simply stays unattached.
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

bool CView::OnPreparePrinting(CPrintInfo* pInfo)
{
  return DoPreparePrinting(pInfo);
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo)
{
  // Without a page count the document is one page long.
  if (pInfo && pInfo->GetMaxPage() == CPrintInfo::kUnknownPage)
    pInfo->m_bContinuePrinting = pInfo->m_nCurPage == 1;
}

void CView::OnPrint(CDC* pDC, CPrintInfo*)
{
  OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

bool CView::DoPreparePrinting(CPrintInfo* pInfo)
{
  DocumentHost* host = hostOf(*this);
  // A host can only come from a document, which is why GetDocument() is used unchecked below.
  if (!host || !pInfo)
    return false;
  PrinterSetup& printers = host->GetPrinterSetup();
  // The job's name, which the print dialog also offers as the name of a PDF file.
  printers.Printer().setDocName(GetDocument()->GetTitle());
  // A preview that is not direct takes neither branch: it goes on without a dialog or a check for
  // a printer.
  if (!pInfo->m_bPreview && !pInfo->m_bDirect) {
    if (!printers.DoPrintDialog(*pInfo, GetSafeHwnd() ? GetSafeHwnd()->window() : nullptr))
      return false;
  } else if (pInfo->m_bDirect && !printers.HasPrinter()) {
    AfxMessageBox(QStringLiteral("No printer is installed. Choose a PDF file to print to in Print Setup, or install "
                                 "a printer."),
                  MB_OK | MB_ICONERROR);
    return false;
  }
  // Borrowed from the host's setup, which has to outlive the run.
  pInfo->m_pPrinter = &printers.Printer();
  return true;
}

void CView::OnFilePrint(unsigned id)
{
  CPrintInfo info;
  info.m_bDirect = id == cmd::FilePrintDirect;
  if (RunPrintJob(*this, info))
    if (DocumentHost* host = hostOf(*this))
      host->GetPrinterSetup().JobPrinted();
}

void CView::OnNextPaneCmd(unsigned) {}

void CView::OnUpdateNextPaneMenu(CCmdUI* pCmdUI)
{
  pCmdUI->Enable(false); // there is no other pane to go to
}

void CView::PostNcDestroy()
{
  // The object must come from new, and nothing may touch it after this call.
  delete this;
}

} // namespace fw
