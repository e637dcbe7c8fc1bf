#pragma once
// VTK's X render window drawing into an X window that Qt owns. Only Qt sizes, maps and unmaps
// that window, so this render window just takes note of size and visibility: VTK's own versions
// would change the window behind Qt's back, and they can wait forever for X events that Qt, which
// owns the display's event queue, takes first. Include it last: it brings in the X headers.
#include <vtkXOpenGLRenderWindow.h>

#include <functional>
#include <memory>

class vtkOpenGLQuadHelper;

namespace fw {

class EmbeddedXRenderWindow : public vtkXOpenGLRenderWindow {
public:
  static EmbeddedXRenderWindow* New();
  vtkTypeMacro(EmbeddedXRenderWindow, vtkXOpenGLRenderWindow)

    // The size of the frames to render (and of the interactor's area), in pixels.
    using vtkXOpenGLRenderWindow::SetSize;
  void SetSize(int width, int height) override;
  // Whether frames go to the window; rendering off screen (for printing) leaves it as it is.
  void SetShowWindow(bool show) override;
  // The first frame makes the OpenGL context for the window given by SetWindowId, as VTK would,
  // but without VTK 9.1's leak there (it keeps every visual it looks at while it searches the
  // configurations for the window's, some 250 KiB a window). It waits for that frame because Mesa
  // reads the window's size when a context is first bound to it and again only after a swap: bound
  // earlier, before Qt has given the window its size, the first frame would be drawn at the old
  // size and the screen would stay blank until the next one. Every window on the display with the
  // same visual draws with one context (see the source); when there is none to be had, VTK makes
  // its own.
  void Start() override;
  // With the shared context: binds it to this window, and when another window drew with it since,
  // reads OpenGL's state afresh, as what VTK remembers of it is that window's.
  void MakeCurrent() override;
  bool IsCurrent() override;
  // A frame that fails for want of memory (VTK's texture copies throw std::bad_alloc, a pipeline
  // thread that cannot start std::system_error) ends this window's rendering: it draws nothing
  // more, and tells the handler once, from inside the failed frame.
  void Render() override;
  void SetRenderFailureHandler(std::function<void()> handler) { m_onRenderFailure = std::move(handler); }
  // Puts the frame on the window, its colour alone (nothing reads the window's depth: VTK keeps
  // its own in its framebuffers), by drawing it as a texture rather than by VTK's blit. The blit
  // converts VTK's RGBA framebuffer to the window's BGRX one, and flips it between their row
  // orders, with a shader that Mesa's software renderer builds inside the driver and compiles
  // anew for every view's first frame (some 45 ms); a shader program of our own goes through the
  // driver's on-disk shader cache, so that only the first view ever compiles it.
  void BlitDisplayFramebuffersToHardware() override;
  // Also drops the copy's shader program and vertex array, which belong to the context.
  void ReleaseGraphicsResources(vtkWindow* window) override;

protected:
  EmbeddedXRenderWindow() = default;
  ~EmbeddedXRenderWindow() override;
  // Releases this window's OpenGL objects in the shared context, which goes with its last window.
  void DestroyWindow() override;

private:
  bool CreateContextForWindow();
  void MakeFramebuffers();

  bool m_bContextTried = false;
  bool m_bSharesContext = false;
  bool m_bRenderFailed = false;
  std::function<void()> m_onRenderFailure;
  std::unique_ptr<vtkOpenGLQuadHelper> m_windowCopy;
};

} // namespace fw
