#include "framework/vtk/OffScreenFrame.h"

#include <vtkNew.h>
#include <vtkRenderWindow.h>
#include <vtkUnsignedCharArray.h>

namespace fw {
namespace {

// Memory rendering for the life of the object: frames go to VTK's own framebuffers, never to the
// window, and what the window did before comes back when the object goes.
class MemoryRendering {
public:
  explicit MemoryRendering(vtkRenderWindow& window)
    : m_window(window), m_bShown(window.GetShowWindow()), m_bOffScreenBuffers(window.GetUseOffScreenBuffers())
  {
    m_window.SetShowWindow(false);
    m_window.SetUseOffScreenBuffers(true);
  }
  ~MemoryRendering()
  {
    m_window.SetUseOffScreenBuffers(m_bOffScreenBuffers);
    m_window.SetShowWindow(m_bShown);
  }
  MemoryRendering(const MemoryRendering&) = delete;
  MemoryRendering& operator=(const MemoryRendering&) = delete;

private:
  vtkRenderWindow& m_window;
  const bool m_bShown;
  const bool m_bOffScreenBuffers;
};

} // namespace

QImage RenderOffScreen(vtkRenderWindow& window)
{
  const int* size = window.GetSize();
  const int width = size[0];
  const int height = size[1];
  if (width <= 0 || height <= 0)
    return {};
  vtkNew<vtkUnsignedCharArray> pixels;
  {
    MemoryRendering memory(window);
    window.Render();
    if (window.GetPixelData(0, 0, width - 1, height - 1, 0, pixels) == 0)
      return {};
  }
  // VTK's rows run bottom-up.
  const QImage bottomUp(pixels->GetPointer(0), width, height, width * 3, QImage::Format_RGB888);
  return bottomUp.mirrored();
}

} // namespace fw
