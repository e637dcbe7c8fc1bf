// Feeds arbitrary bytes through the whole way to the screen: the reader, an image actor as the
// view has it, and a render with OpenGL (needs an X display, such as Xvfb). Whatever shape of
// picture the reader makes of the bytes, drawing it must neither crash nor hang.
#include "CheckedBmpReader.h"
#include "FuzzInputFile.h"

#include <vtkAutoInit.h>
#include <vtkImageActor.h>
#include <vtkImageMapper3D.h>
#include <vtkNew.h>
#include <vtkObject.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <cstdint>
#include <cstdlib>

VTK_MODULE_INIT(vtkRenderingOpenGL2);

namespace {

// One window for the whole run, as making an OpenGL context per input would be most of the work.
struct Scene {
  vtkNew<vtkRenderWindow> window;
  vtkNew<vtkRenderer> renderer;
  vtkNew<vtkImageActor> actor;

  Scene()
  {
    window->SetOffScreenRendering(1);
    window->SetMultiSamples(0);
    window->SetSize(200, 150);
    window->AddRenderer(renderer);
    renderer->SetBackground(0.0, 0.0, 0.5);
    renderer->AddActor(actor);
  }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  vtkObject::GlobalWarningDisplayOff();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static const FuzzInputFile input;
  static Scene scene;
  input.replace(data, size);
  vtkNew<CheckedBmpReader> reader;
  reader->SetFileName(input.path.c_str());
  scene.actor->GetMapper()->SetInputConnection(reader->GetOutputPort());
  scene.renderer->ResetCamera();
  scene.window->Render();
  scene.actor->GetMapper()->SetInputConnection(nullptr);
  return 0;
}
