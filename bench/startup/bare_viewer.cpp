// The baseline that Orvex's start-up is measured against: Orvex's bitmap reader, VTK's image actor
// and renderer in VTK's own X render window, with no Qt, shown the way Orvex shows a bitmap.
// usage: orvex_bench_bare_viewer [--size WIDTHxHEIGHT] FILE.bmp

#include "ViewerOptions.h"
#include "docview/reader/CheckedBmpReader.h"

#include <vtkImageActor.h>
#include <vtkImageMapper3D.h>
#include <vtkNew.h>
#include <vtkRenderer.h>
#include <vtkXOpenGLRenderWindow.h>
#include <vtkXRenderWindowInteractor.h>

#include <cstdio>

namespace {

// Orvex's view renders without multisampling, so the baseline does too; VTK's own X window
// would otherwise take 8 samples a pixel.
constexpr int kMultiSamples = 0;

} // namespace

int main(int argc, char** argv)
{
  ViewerOptions options;
  if (!parseViewerOptions(argc, argv, options)) {
    std::fputs("usage: orvex_bench_bare_viewer [--size WIDTHxHEIGHT] FILE.bmp\n", stderr);
    return 2;
  }

  vtkNew<CheckedBmpReader> reader;
  reader->SetFileName(options.file);

  vtkNew<vtkImageActor> actor;
  actor->GetMapper()->SetInputConnection(reader->GetOutputPort());

  vtkNew<vtkRenderer> renderer;
  renderer->SetBackground(0.0, 0.0, 0.5);
  renderer->AddActor(actor);

  vtkNew<vtkXOpenGLRenderWindow> window;
  window->SetSize(options.width, options.height);
  window->SetMultiSamples(kMultiSamples);
  window->AddRenderer(renderer);

  // With the interactor's own default style, as Orvex's view has.
  vtkNew<vtkXRenderWindowInteractor> interactor;
  interactor->SetRenderWindow(window);
  interactor->Initialize();
  window->Render();
  // Runs until the benchmark ends the process.
  interactor->Start();
  return 0;
}
