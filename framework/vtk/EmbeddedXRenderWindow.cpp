#include "framework/vtk/EmbeddedXRenderWindow.h"

#include <vtkObjectFactory.h>
#include <vtkRenderWindowInteractor.h>

namespace fw {

vtkStandardNewMacro(EmbeddedXRenderWindow);

void EmbeddedXRenderWindow::SetSize(int width, int height)
{
  SetSizeNoXResize(width, height);
  // The interaction styles scale pointer motion by the interactor's size.
  if (Interactor)
    Interactor->SetSize(width, height);
}

void EmbeddedXRenderWindow::SetShowWindow(bool show)
{
  vtkOpenGLRenderWindow::SetShowWindow(show);
}

} // namespace fw
