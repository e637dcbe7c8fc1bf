// Feeds arbitrary bytes to the reader through a real pipeline update, as the view's first render
// does, and checks that the output is either empty or a whole, consistent picture.
#include "CheckedBmpReader.h"
#include "FuzzInputFile.h"

#include <vtkDataArray.h>
#include <vtkImageData.h>
#include <vtkNew.h>
#include <vtkObject.h>
#include <vtkPointData.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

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
  static const FuzzInputFile input;
  input.replace(data, size);
  vtkNew<CheckedBmpReader> reader;
  reader->SetFileName(input.path.c_str());
  reader->Update();
  requireConsistent(reader->GetOutput());
  return 0;
}
