#pragma once
// Puts a VTK render window into a framework window. The host is a child window of its parent
// (a view) that owns an OpenGL render window and its interactor:
// - it renders on paint and follows its size (the parent moves it over its client area);
// - mouse, wheel, key and timer events go to VTK's interactor; a mouse press first gives the
//   host the keyboard focus, so keys reach the scene only after the user has clicked it;
// - it installs no interactor style: the interactor keeps the one it makes for itself;
// - when its window is destroyed it releases the render window's OpenGL resources, and the
//   object drops its reference to the render window when it is deleted;
// - DrawDC prints the scene: one more render, in memory at the window's own size, copied onto
//   the page enlarged to the printable area; the window goes on rendering on screen afterwards;
// - a frame that runs out of memory ends its child frame alone, as the frame's close box does:
//   once the event loop turns again the user is told, and the frame closes;
// - from its creation until its first frame is drawn (or fails, or the host goes first) it keeps
//   the wait cursor up: the first frame runs the scene's pipeline, which reads the scene's files.
// The parent owns the host object and deletes it.
// VTK's own X render window draws straight into the host's native X window (see RenderSurface).
#include "framework/window/CWnd.h"

#include <vtkSmartPointer.h>

class vtkRenderWindow;
class vtkRenderWindowInteractor;

namespace fw {

class EmbeddedXRenderWindow;

class RenderHostWindow : public CWnd {
public:
  explicit RenderHostWindow(CWnd* parent);
  ~RenderHostWindow() override;

  vtkRenderWindow* GetRenderWindow() const;
  vtkRenderWindowInteractor* GetInteractor() const;
  QWidget* Widget() const;
  // Draws the scene into a printing surface, anchored at its top-left corner.
  void DrawDC(CDC* pDC);

protected:
  QWidget* MakeWidget(const CREATESTRUCT& cs) override;

private:
  void OnRenderFailed();
  void EndFirstFrameWait();

  vtkSmartPointer<EmbeddedXRenderWindow> m_renderWindow;
  unsigned long m_firstFrameObserver = 0; // 0 once the first frame is drawn
};

} // namespace fw
