#pragma once
// The native X child window that a VTK X render window draws on directly: no Qt framebuffer and
// no compositing stand between VTK's frame and the screen. Paint events render the scene, size
// changes resize the render window, and input goes to the render window's interactor. The render
// window's OpenGL context lives no longer than the X window it draws on.
#include <QVTKInteractorAdapter.h>
#include <QWidget>

namespace fw {

class EmbeddedXRenderWindow;

class RenderSurface : public QWidget {
public:
  // renderWindow must outlive the widget and already have its interactor.
  RenderSurface(EmbeddedXRenderWindow* renderWindow, QWidget* parent);
  ~RenderSurface() override;

  // VTK paints the window itself; Qt must not paint or flush a backing store over it.
  QPaintEngine* paintEngine() const override { return nullptr; }

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void ResizeRenderWindow();

  EmbeddedXRenderWindow* m_renderWindow;
  QVTKInteractorAdapter m_inputAdapter;
};

// Sets up Qt for render surfaces; must run before the QApplication is made.
void PrepareRenderSurfaceFormat();

} // namespace fw
