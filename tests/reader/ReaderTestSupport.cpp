/*
 * Runs a VTK image reader on one file while VTK's output window is swapped for one that keeps its
 * text, and hands back the image and the messages together. The image can then be turned into a
 * QImage and compared with a reference picture. VTK has one output window for the whole process,
 * so nested captures must end in the reverse order of their start.
 */
#include "ReaderTestSupport.h"

#include "docview/reader/CheckedBmpReader.h"

#include <vtkDataArray.h>
#include <vtkImageReader2.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkStringOutputWindow.h>

#include <algorithm>
#include <cstdlib>

namespace reader_tests {

struct CapturedVtkMessages::Window {
  vtkNew<vtkStringOutputWindow> capture;
  vtkSmartPointer<vtkOutputWindow> previous;
};

CapturedVtkMessages::CapturedVtkMessages() : m_window(new Window)
{
  // SetInstance drops VTK's own reference to the old window, so this one must be taken first or
  // the destructor would have nothing to put back.
  m_window->previous = vtkOutputWindow::GetInstance();
  vtkOutputWindow::SetInstance(m_window->capture);
}

CapturedVtkMessages::~CapturedVtkMessages()
{
  vtkOutputWindow::SetInstance(m_window->previous);
  delete m_window;
}

std::string CapturedVtkMessages::text() const
{
  return m_window->capture->GetOutput();
}

bool ReadOutcome::empty() const
{
  return image->GetNumberOfPoints() == 0 && !image->GetPointData()->GetScalars();
}

int ReadOutcome::components() const
{
  return image->GetNumberOfScalarComponents();
}

ReadOutcome readWith(vtkImageReader2* reader, const QString& path)
{
  const QByteArray name = path.toLocal8Bit();
  CapturedVtkMessages messages;
  reader->SetFileName(name.constData());
  reader->Update();
  ReadOutcome outcome;
  outcome.image = vtkSmartPointer<vtkImageData>::New();
  // A deep copy lets the outcome outlive its reader, which readChecked destroys on return.
  outcome.image->DeepCopy(reader->GetOutputDataObject(0));
  outcome.messages = messages.text();
  return outcome;
}

ReadOutcome readChecked(const QString& path)
{
  vtkNew<CheckedBmpReader> reader;
  return readWith(reader, path);
}

QImage toQImage(vtkImageData* image)
{
  int extent[6];
  image->GetExtent(extent);
  const int width = extent[1] - extent[0] + 1;
  const int height = extent[3] - extent[2] + 1;
  vtkDataArray* scalars = image->GetPointData()->GetScalars();
  if (width <= 0 || height <= 0 || !scalars)
    return {};
  const int components = scalars->GetNumberOfComponents();
  // QImage pads each row to a multiple of 4 bytes, so rows are copied one by one: 5 pixels of 3
  // bytes fill 15 bytes of a 16-byte line. The scalars must be bytes, three or four to a pixel.
  QImage picture(width, height, components == 4 ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
  const auto* pixels = static_cast<const uchar*>(scalars->GetVoidPointer(0));
  for (int row = 0; row < height; ++row) // VTK's row 0 is the bottom row
    std::copy_n(pixels + std::size_t(row) * width * components, std::size_t(width) * components,
                picture.scanLine(height - 1 - row));
  return picture;
}

int largestDifference(const QImage& a, const QImage& b, bool (*where)(QRgb))
{
  if (a.size() != b.size())
    return -1;
  int largest = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      if (!where(p))
        continue;
      largest = std::max(
        {largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
    }
  return largest;
}

} // namespace reader_tests
