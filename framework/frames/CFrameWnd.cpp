#include "framework/frames/CFrameWnd.h"

#include "framework/core/Resources.h"
#include "framework/docview/CCreateContext.h"
#include "framework/docview/CDocument.h"
#include "framework/docview/CView.h"
#include "framework/frames/FrameHost.h"
#include "framework/window/CWaitCursor.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace fw {
namespace {

// The icon of a frame made from resource nIDResource: each of its images as decoded.
QIcon frameIcon(unsigned nIDResource)
{
  QIcon icon;
  if (const IconResource* group = FindIcon(nIDResource))
    for (const char* file : group->images) {
      // Kept as decoded: the window system takes the icon in that form, and converting the
      // largest image to the screen's form and back would each go through Qt's thread pool.
      const QImage image(QString::fromUtf8(file));
      if (!image.isNull())
        icon.addPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
    }
  return icon;
}

} // namespace

FW_IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

bool CFrameWnd::LoadFrame(unsigned nIDResource, unsigned style, CWnd* parent, CCreateContext* context)
{
  m_nIDResource = nIDResource;
  CREATESTRUCT cs;
  cs.parent = parent;
  cs.style = style;
  cs.name = SplitFields(LoadStringOrEmpty(nIDResource)).value(0);
  cs.createParams = context;
  if (!Create(cs))
    return false;
  QWidget* window = GetSafeHwnd();
  if (!window->isWindow()) {
    window->setWindowIcon(frameIcon(nIDResource)); // drawn in the frame's own title bar
    return true;
  }
  // The window system draws a top-level frame's icon; decoding its largest image is not worth
  // delaying a first picture for.
  CWaitCursor::AfterWaits([window = QPointer<QWidget>(window), id = nIDResource] {
    if (window)
      window->setWindowIcon(frameIcon(id));
  });
  return true;
}

int CFrameWnd::OnCreate(CREATESTRUCT* cs)
{
  if (CWnd::OnCreate(cs) == -1)
    return -1;
  auto* context = static_cast<CCreateContext*>(cs->createParams);
  return OnCreateClient(cs, context) ? 0 : -1;
}

bool CFrameWnd::OnCreateClient(CREATESTRUCT*, CCreateContext* context)
{
  if (!context || !context->m_pNewViewClass)
    return true;
  return CreateView(context) != nullptr;
}

CView* CFrameWnd::CreateView(CCreateContext* context)
{
  auto* view = CreateObjectAs<CView>(context->m_pNewViewClass);
  if (!view)
    return nullptr;
  CREATESTRUCT cs;
  cs.parent = this;
  cs.style = WS_CHILD | WS_VISIBLE;
  cs.createParams = context;
  if (!view->Create(cs)) {
    delete view; // its window was never made, so it cannot delete itself
    return nullptr;
  }
  PlaceView(view);
  if (!m_pActiveView)
    m_pActiveView = view;
  return view;
}

void CFrameWnd::PlaceView(CView*) {}

void CFrameWnd::InitialUpdateFrame(CDocument*, bool makeVisible)
{
  if (m_pActiveView)
    m_pActiveView->OnInitialUpdate();
  OnUpdateFrameTitle();
  if (makeVisible)
    ActivateFrame();
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
  ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
  if (QWidget* w = GetSafeHwnd()) {
    w->raise();
    w->activateWindow();
  }
}

CDocument* CFrameWnd::GetActiveDocument() const
{
  return m_pActiveView ? m_pActiveView->GetDocument() : nullptr;
}

void CFrameWnd::OnUpdateFrameTitle()
{
  const CDocument* doc = GetActiveDocument();
  if (!doc)
    return;
  QString title = doc->GetTitle();
  if (m_nWindow > 0)
    title += QStringLiteral(":%1").arg(m_nWindow);
  SetWindowText(title);
}

void CFrameWnd::OnClose()
{
  CDocument* doc = GetActiveDocument();
  const bool lastFrameOfDocument = doc && std::all_of(doc->Views().begin(), doc->Views().end(),
                                                      [this](CView* v) { return v->GetParentFrame() == this; });
  if (lastFrameOfDocument)
    doc->OnCloseDocument(); // destroys this frame too
  else
    DestroyWindow();
}

void CFrameWnd::PostClose()
{
  QTimer::singleShot(0, GetSafeHwnd(), [this] { OnClose(); });
}

void CFrameWnd::OnDestroy()
{
  m_pActiveView = nullptr;
}

void CFrameWnd::PostNcDestroy()
{
  FrameHost* host = FrameHost::Current();
  if (host && host->GetMainWnd() == this)
    host->OnMainWndDestroyed();
  delete this;
}

} // namespace fw
