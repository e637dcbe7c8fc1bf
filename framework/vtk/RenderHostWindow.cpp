#include "framework/vtk/RenderHostWindow.h"

#include <QEvent>
#include <QSurfaceFormat>
#include <QVTKInteractor.h>
#include <QVTKOpenGLNativeWidget.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkNew.h>

namespace fw {
namespace {

// Gives the host the keyboard focus on any button press, before VTK sees the press.
class FocusOnPress : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
      static_cast<QWidget*>(watched)->setFocus(Qt::MouseFocusReason);
    return false;
  }
};

} // namespace

void PrepareRenderSurfaceFormat()
{
  // A flat image gains nothing from multisampling, and it costs the first frame dearly.
  QSurfaceFormat format = QVTKOpenGLNativeWidget::defaultFormat();
  format.setSamples(0);
  QSurfaceFormat::setDefaultFormat(format);
}

RenderHostWindow::RenderHostWindow(CWnd* parent) : m_renderWindow(vtkSmartPointer<vtkGenericOpenGLRenderWindow>::New())
{
  m_renderWindow->SetMultiSamples(0);
  CREATESTRUCT cs;
  cs.parent = parent;
  cs.style = WS_CHILD | WS_VISIBLE;
  if (parent && parent->GetSafeHwnd())
    cs.rect = parent->GetSafeHwnd()->rect();
  Create(cs);
}

RenderHostWindow::~RenderHostWindow()
{
  DestroyWindow();
}

QWidget* RenderHostWindow::MakeWidget(const CREATESTRUCT& cs)
{
  // The interactor is made before the widget sees the render window, so that it keeps the
  // style it makes for itself instead of the one the widget would install.
  vtkNew<QVTKInteractor> interactor;
  m_renderWindow->SetInteractor(interactor);
  interactor->Initialize();
  auto* widget = new QVTKOpenGLNativeWidget(cs.parent ? cs.parent->GetSafeHwnd() : nullptr);
  widget->setRenderWindow(m_renderWindow.Get());
  // Only a click gives the scene the keyboard focus (FocusOnPress); activating the window doesn't.
  widget->setFocusPolicy(Qt::NoFocus);
  widget->installEventFilter(new FocusOnPress(widget));
  return widget;
}

QVTKOpenGLNativeWidget* RenderHostWindow::Widget() const
{
  return static_cast<QVTKOpenGLNativeWidget*>(GetSafeHwnd());
}

vtkRenderWindow* RenderHostWindow::GetRenderWindow() const
{
  return m_renderWindow;
}

vtkRenderWindowInteractor* RenderHostWindow::GetInteractor() const
{
  return m_renderWindow->GetInteractor();
}

void RenderHostWindow::OnDestroy()
{
  // Letting go of the render window makes the widget finalise it with its context current.
  if (QVTKOpenGLNativeWidget* widget = Widget())
    widget->setRenderWindow(static_cast<vtkGenericOpenGLRenderWindow*>(nullptr));
}

} // namespace fw
