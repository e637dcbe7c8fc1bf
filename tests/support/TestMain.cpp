// One QApplication for every test of a program, prepared the way the real program prepares it.
#include "StuckWindowWatch.h"
#include "framework/app/FontConfiguration.h"
#include "framework/vtk/RenderSurface.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <vtkAutoInit.h>

VTK_MODULE_INIT(vtkInteractionStyle)
VTK_MODULE_INIT(vtkRenderingFreeType)
VTK_MODULE_INIT(vtkRenderingOpenGL2)

int main(int argc, char** argv)
{
  ::testing::InitGoogleTest(&argc, argv);
  fw::PrepareRenderSurfaceFormat();
  fw::LoadFontConfiguration();
  QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
  QApplication app(argc, argv);
  const testing_support::StuckWindowWatch watch;
  return RUN_ALL_TESTS();
}
