#pragma once
// Renders one frame of a render window into memory at the window's own size, then puts the
// window back to rendering on screen exactly as it was: the on-screen picture is not touched,
// and the next render goes to the screen again.
#include <QImage>

class vtkRenderWindow;

namespace fw {

// The frame as a 24-bit image, top row first; a null image for a window of no size.
QImage RenderOffScreen(vtkRenderWindow& window);

} // namespace fw
