// The floor of a Qt program on Orvex's stack, which Orvex's first frame and memory are measured
// against: the pipeline of bare_viewer.cpp drawn by the render host of Orvex's views, set up as
// the framework sets it up, as the central widget of a plain QMainWindow. Nothing else: no bars,
// no profile, no docking, no document.
// usage: orvex_bench_qt_viewer [--size WIDTHxHEIGHT] FILE.bmp (the size of the picture's area)

#include "ViewerOptions.h"
#include "docview/reader/CheckedBmpReader.h"
#include "framework/vtk/RenderSurface.h"

#include <QApplication>
#include <QMainWindow>
#include <QVTKInteractor.h>
#include <vtkImageActor.h>
#include <vtkImageMapper3D.h>
#include <vtkNew.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>

#include <cstdio>
// X headers come last: their macros (None, Bool, ...) break Qt's headers.
#include "framework/vtk/EmbeddedXRenderWindow.h"

int main(int argc, char** argv)
{
  ViewerOptions options;
  if (!parseViewerOptions(argc, argv, options)) {
    std::fputs("usage: orvex_bench_qt_viewer [--size WIDTHxHEIGHT] FILE.bmp\n", stderr);
    return 2;
  }
  fw::PrepareRenderSurfaceFormat();
  QApplication application(argc, argv);

  vtkNew<CheckedBmpReader> reader;
  reader->SetFileName(options.file);

  vtkNew<vtkImageActor> actor;
  actor->GetMapper()->SetInputConnection(reader->GetOutputPort());
  actor->GetMapper()->BorderOn();

  vtkNew<vtkRenderer> renderer;
  renderer->SetBackground(0.0, 0.0, 0.5);
  renderer->AddActor(actor);

  // The host as Orvex's views make it: no multisampling, an interactor with its own default style.
  const auto renderWindow = vtkSmartPointer<fw::EmbeddedXRenderWindow>::New();
  renderWindow->SetMultiSamples(0);
  renderWindow->AddRenderer(renderer);
  vtkNew<QVTKInteractor> interactor;
  renderWindow->SetInteractor(interactor);
  interactor->Initialize();

  QMainWindow window;
  window.setCentralWidget(new fw::RenderSurface(renderWindow, &window));
  window.resize(options.width, options.height);
  window.show();
  return application.exec();
}
