#pragma once
// Reading a bitmap through a reader's pipeline for the tests: the output image, what the reader
// said on VTK's output window, and the picture as a QImage to compare with reference PNGs.
#include <QImage>
#include <QString>
#include <vtkImageData.h>
#include <vtkSmartPointer.h>

class vtkImageReader2;

namespace reader_tests {

struct ReadOutcome {
  vtkSmartPointer<vtkImageData> image;
  std::string messages; // errors and warnings the reader sent to VTK's output window
  bool empty() const;
  int components() const;
};

// Runs reader->Update() on the file (a path as QString) and captures the outcome.
ReadOutcome readWith(vtkImageReader2* reader, const QString& path);
// Reads with a new CheckedBmpReader.
ReadOutcome readChecked(const QString& path);

// The image as the viewer shows it: top row first, RGB888 or RGBA8888 (not premultiplied).
QImage toQImage(vtkImageData* image);

// The largest difference of any channel between two pictures of the same size; -1 when their
// sizes differ. Compares colours only where `where` is true for the first picture's pixel.
int largestDifference(
  const QImage& a, const QImage& b, bool (*where)(QRgb) = [](QRgb) { return true; });

// Collects what VTK's output window is sent while it lives.
class CapturedVtkMessages {
public:
  CapturedVtkMessages();
  ~CapturedVtkMessages();
  CapturedVtkMessages(const CapturedVtkMessages&) = delete;
  CapturedVtkMessages& operator=(const CapturedVtkMessages&) = delete;
  std::string text() const;

private:
  struct Window;
  Window* m_window;
};

} // namespace reader_tests
