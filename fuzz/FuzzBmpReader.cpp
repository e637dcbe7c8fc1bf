// Feeds arbitrary bytes to the reader through a real pipeline update, as the view's first render
// does, and checks that the output is either empty or a whole, consistent picture.
#include "CheckedBmpReader.h"

#include <vtkDataArray.h>
#include <vtkImageData.h>
#include <vtkNew.h>
#include <vtkObject.h>
#include <vtkPointData.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The input lives in an in-memory file that the reader opens by path like any other.
struct InputFile {
  int fd = memfd_create("fuzz-input.bmp", 0);
  std::string path = "/proc/self/fd/" + std::to_string(fd);

  void replace(const std::uint8_t* data, std::size_t size) const
  {
    if (ftruncate(fd, 0) != 0 || (size > 0 && pwrite(fd, data, size, 0) != ssize_t(size)))
      std::abort();
  }
};

void requireConsistent(vtkImageData* image)
{
  int extent[6];
  image->GetExtent(extent);
  vtkDataArray* scalars = image->GetPointData()->GetScalars();
  const bool empty = extent[1] < extent[0] || extent[3] < extent[2] || extent[5] < extent[4];
  if (empty) {
    if (scalars)
      std::abort();
    return;
  }
  const vtkIdType pixels = vtkIdType(extent[1] - extent[0] + 1) * (extent[3] - extent[2] + 1);
  if (!scalars || scalars->GetNumberOfTuples() != pixels || scalars->GetDataType() != VTK_UNSIGNED_CHAR ||
      (scalars->GetNumberOfComponents() != 3 && scalars->GetNumberOfComponents() != 4))
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  vtkObject::GlobalWarningDisplayOff();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static const InputFile input;
  input.replace(data, size);
  vtkNew<CheckedBmpReader> reader;
  reader->SetFileName(input.path.c_str());
  reader->Update();
  requireConsistent(reader->GetOutput());
  return 0;
}
