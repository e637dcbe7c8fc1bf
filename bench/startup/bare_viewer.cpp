// The baseline that Orvex's start-up is measured against: Orvex's bitmap reader, VTK's image actor
// and renderer in VTK's own X render window, with no Qt, shown the way Orvex shows a bitmap.
// usage: orvex_bench_bare_viewer [--size WIDTHxHEIGHT] FILE.bmp

#include "docview/reader/CheckedBmpReader.h"

#include <vtkImageActor.h>
#include <vtkImageMapper3D.h>
#include <vtkNew.h>
#include <vtkRenderer.h>
#include <vtkXOpenGLRenderWindow.h>
#include <vtkXRenderWindowInteractor.h>

#include <cstdio>
#include <string_view>

namespace {

// Orvex's view renders without multisampling, so the baseline does too; VTK's own X window
// would otherwise take 8 samples a pixel.
constexpr int kMultiSamples = 0;

struct Options {
  // The size of Orvex's view in its first child window, so that both render as many pixels.
  int width = 760;
  int height = 530;
  const char* file = nullptr;
};

bool parseSize(const char* text, Options& options) {
  return std::sscanf(text, "%dx%d", &options.width, &options.height) == 2 && options.width > 0 &&
         options.height > 0;
}

bool parseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--size" && i + 1 < argc) {
      if (!parseSize(argv[++i], options))
        return false;
    } else if (!options.file) {
      options.file = argv[i];
    } else {
      return false;
    }
  }
  return options.file != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parseOptions(argc, argv, options)) {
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
