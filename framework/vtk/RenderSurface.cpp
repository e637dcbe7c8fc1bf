#include "framework/vtk/RenderSurface.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSurfaceFormat>
#include <QWindow>
#include <QX11Info>
// X headers come last: their macros (None, Bool, ...) break Qt's headers.
#include "framework/vtk/EmbeddedXRenderWindow.h"

namespace fw {

void PrepareRenderSurfaceFormat()
{
  // VTK draws with OpenGL of its own, so Qt's windows need none: without this, creating the first
  // window would load and set up Qt's GLX support for nothing.
  QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
  // The windows that must clip what is inside them are native of their own accord (the MDI area's
  // viewport, each child frame); their siblings (bars, buttons) need not be native too.
  QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
}

RenderSurface::RenderSurface(EmbeddedXRenderWindow* renderWindow, QWidget* parent)
  : QWidget(parent), m_renderWindow(renderWindow)
{
  // Its X window sits in the nearest native ancestor's: the widgets between (a view) need none,
  // and each one costs a start an X window made, mapped and exposed.
  setAttribute(Qt::WA_DontCreateNativeAncestors);
  setAttribute(Qt::WA_NativeWindow);
  setAttribute(Qt::WA_PaintOnScreen);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  // VTK picks its OpenGL configuration to suit the X window's visual: a plain opaque one, whatever
  // the application asks of OpenGL windows elsewhere.
  windowHandle()->setSurfaceType(QSurface::RasterSurface);
  windowHandle()->setFormat(QSurfaceFormat());
  setMouseTracking(true);
  // Only a click gives the scene the keyboard focus (see event); activating the window doesn't.
  setFocusPolicy(Qt::NoFocus);
  // The X window exists from here on, so no render can ever make VTK open a window of its own.
  // Sharing Qt's display connection keeps VTK's drawing in order with Qt's window requests.
  m_renderWindow->SetDisplayId(QX11Info::display());
  m_renderWindow->SetWindowId(reinterpret_cast<void*>(winId()));
  ResizeRenderWindow();
}

RenderSurface::~RenderSurface()
{
  // The X window still exists here; QWidget's destructor takes it away.
  m_renderWindow->Finalize();
}

bool RenderSurface::event(QEvent* event)
{
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
    setFocus(Qt::MouseFocusReason); // before VTK sees the press
  m_inputAdapter.ProcessEvent(event, m_renderWindow->GetInteractor());
  return QWidget::event(event);
}

void RenderSurface::paintEvent(QPaintEvent*)
{
  m_renderWindow->Render();
}

void RenderSurface::resizeEvent(QResizeEvent*)
{
  ResizeRenderWindow();
}

void RenderSurface::ResizeRenderWindow()
{
  const qreal ratio = devicePixelRatioF();
  m_inputAdapter.SetDevicePixelRatio(float(ratio));
  m_renderWindow->SetSize(qRound(width() * ratio), qRound(height() * ratio));
}

} // namespace fw
