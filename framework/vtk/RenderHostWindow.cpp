#include "framework/vtk/RenderHostWindow.h"

#include "framework/dialogs/MessageBox.h"
#include "framework/print/PrintScale.h"
#include "framework/vtk/OffScreenFrame.h"
#include "framework/vtk/RenderSurface.h"
#include "framework/window/CWaitCursor.h"

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QPainter>
#include <QVTKInteractor.h>
#include <vtkCommand.h>
#include <vtkNew.h>
// X headers come last: their macros (None, Bool, ...) break Qt's headers.
#include "framework/vtk/EmbeddedXRenderWindow.h"

namespace fw {

RenderHostWindow::RenderHostWindow(CWnd* parent) : m_renderWindow(vtkSmartPointer<EmbeddedXRenderWindow>::New())
{
  // A flat image gains nothing from multisampling, and it costs the first frame dearly.
  m_renderWindow->SetMultiSamples(0);
  CWaitCursor::Begin();
  m_firstFrameObserver = m_renderWindow->AddObserver(vtkCommand::EndEvent, this, &RenderHostWindow::EndFirstFrameWait);
  // The failed frame is inside a paint; the document closes outside it.
  m_renderWindow->SetRenderFailureHandler([this] {
    EndFirstFrameWait();
    QMetaObject::invokeMethod(
      GetSafeHwnd(), [this] { OnRenderFailed(); }, Qt::QueuedConnection);
  });
  CREATESTRUCT cs;
  cs.parent = parent;
  cs.style = WS_CHILD | WS_VISIBLE;
  if (parent && parent->GetSafeHwnd())
    cs.rect = parent->GetSafeHwnd()->rect();
  Create(cs);
}

RenderHostWindow::~RenderHostWindow()
{
  EndFirstFrameWait();
  DestroyWindow();
}

void RenderHostWindow::EndFirstFrameWait()
{
  if (!m_firstFrameObserver)
    return;
  m_renderWindow->RemoveObserver(m_firstFrameObserver);
  m_firstFrameObserver = 0;
  // The frame goes to the display before what waited for the open to end (its profile writes).
  if (Display* display = m_renderWindow->GetDisplayId())
    XFlush(display);
  CWaitCursor::End();
}

QWidget* RenderHostWindow::MakeWidget(const CREATESTRUCT& cs)
{
  // The interactor is made here, not by a widget, so that it keeps the style it makes for itself.
  vtkNew<QVTKInteractor> interactor;
  m_renderWindow->SetInteractor(interactor);
  interactor->Initialize();
  return new RenderSurface(m_renderWindow, cs.parent ? cs.parent->GetSafeHwnd() : nullptr);
}

void RenderHostWindow::OnRenderFailed()
{
  QMdiSubWindow* frame = nullptr;
  for (QWidget* w = GetSafeHwnd(); w && !frame; w = w->parentWidget())
    frame = qobject_cast<QMdiSubWindow*>(w);
  const QString title = frame ? frame->windowTitle() : QString();
  AfxMessageBox(QStringLiteral("There is not enough memory to show \"%1\". Its window is closed.").arg(title), MB_OK);
  // As its close box does: the frame goes, and its document with its last frame.
  if (frame)
    frame->close();
}

QWidget* RenderHostWindow::Widget() const
{
  return GetSafeHwnd();
}

vtkRenderWindow* RenderHostWindow::GetRenderWindow() const
{
  return m_renderWindow;
}

void RenderHostWindow::DrawDC(CDC* pDC)
{
  const QSize printable(pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
  const int* size = m_renderWindow->GetSize();
  const QSize output = PrintedSize(QSize(size[0], size[1]), printable);
  if (output.isEmpty())
    return; // a window of no size has no picture: the page stays blank
  const QImage frame = RenderOffScreen(*m_renderWindow);
  if (frame.isNull())
    return;
  // A plain stretched copy: every screen pixel becomes a block of page pixels, nothing blended,
  // nothing lost to compression.
  QPainter* painter = pDC->Painter();
  painter->save();
  painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter->setRenderHint(QPainter::LosslessImageRendering, true);
  painter->drawImage(QRect(QPoint(0, 0), output), frame);
  painter->restore();
}

vtkRenderWindowInteractor* RenderHostWindow::GetInteractor() const
{
  return m_renderWindow->GetInteractor();
}

} // namespace fw
