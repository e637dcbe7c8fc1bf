/*
 * Connects the bitmap checking and decoding functions to VTK's two-pass pipeline.
 * RequestInformation opens the file, checks it and keeps the result in m_bmp, from which it
 * announces extent and components. RequestData depends on that result: it allocates the pixels,
 * opens the file again and decodes into them. A failure in either pass goes through refuse, which
 * clears m_bmp, so the output stays empty until a later RequestInformation succeeds.
 */
#include "CheckedBmpReader.h"

#include "BmpDecoder.h"
#include "HugePages.h"
#include "MemoryBudget.h"

#include <vtkDataObject.h>
#include <vtkErrorCode.h>
#include <vtkImageData.h>
#include <vtkInformation.h>
#include <vtkInformationVector.h>
#include <vtkNew.h>
#include <vtkObjectFactory.h>
#include <vtkPointData.h>
#include <vtkStreamingDemandDrivenPipeline.h>
#include <vtkUnsignedCharArray.h>

#include <fcntl.h>
#include <unistd.h>

vtkStandardNewMacro(CheckedBmpReader);

CheckedBmpReader::CheckedBmpReader() = default;

CheckedBmpReader::~CheckedBmpReader()
{
  if (m_fd >= 0)
    ::close(m_fd);
}

void CheckedBmpReader::SetFileDescriptor(int descriptor)
{
  if (m_fd >= 0)
    ::close(m_fd);
  // The copy is closed on exec, so child programs do not inherit it. A negative descriptor goes
  // back to opening by name.
  m_fd = descriptor >= 0 ? ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0) : -1;
  // Marks the reader changed even when the descriptor number is the same as before, since it may
  // now stand for another file.
  this->Modified();
}

orvex::bmp::ReadOnlyFile CheckedBmpReader::openFile() const
{
  return m_fd >= 0 ? orvex::bmp::ReadOnlyFile(m_fd) : orvex::bmp::ReadOnlyFile(this->FileName);
}

int CheckedBmpReader::CanReadFile(const char* fileName)
{
  if (!fileName)
    return 0;
  const orvex::bmp::ReadOnlyFile file(fileName);
  return file.isOpen() && orvex::bmp::checkBmp(file).bmp ? 3 : 0;
}

void CheckedBmpReader::refuse(unsigned long errorCode, const std::string& why)
{
  // Destroys the layout too, so a caller holding a reference into m_bmp must return without using
  // it again.
  m_bmp.reset();
  m_refusal = why;
  this->ErrorCode = errorCode;
  vtkErrorMacro(<< "Cannot read " << (this->FileName ? this->FileName : "(no file name)") << ": " << why);
}

// Members are set directly, not through their Set macros: a Modified() during a request would
// make the next render run it again.
int CheckedBmpReader::RequestInformation(vtkInformation*, vtkInformationVector**, vtkInformationVector* outputs)
{
  this->ErrorCode = vtkErrorCode::NoError;
  m_refusal.clear();
  m_bmp.reset();
  if (!this->FileName) {
    refuse(vtkErrorCode::NoFileNameError, "no file name was given");
  } else if (const orvex::bmp::ReadOnlyFile file = openFile(); !file.isOpen()) {
    refuse(vtkErrorCode::CannotOpenFileError, file.openProblem());
  } else if (orvex::bmp::CheckResult checked = orvex::bmp::checkBmp(file, orvex::bmp::memoryTheProcessCanGet());
             !checked.bmp) {
    refuse(vtkErrorCode::FileFormatError, checked.problem);
  } else {
    m_bmp = std::make_unique<orvex::bmp::CheckedBmp>(std::move(*checked.bmp));
    if (!m_bmp->warning.empty())
      vtkWarningMacro(<< "Showing part of " << this->FileName << ": " << m_bmp->warning);
  }

  const int width = m_bmp ? m_bmp->layout.width : 0;
  const int height = m_bmp ? m_bmp->layout.height : 0;
  const int components = m_bmp ? m_bmp->components : 3;
  // A 640 x 480 picture gives 0..639, 0..479, 0..0; a refused file gives 0..-1 on each axis, which
  // VTK takes as empty.
  const int extent[6] = {0, width - 1, 0, height - 1, 0, m_bmp ? 0 : -1};
  std::copy(extent, extent + 6, this->DataExtent);
  this->NumberOfScalarComponents = components;
  this->DataScalarType = VTK_UNSIGNED_CHAR;
  this->Depth = short(m_bmp ? m_bmp->layout.bitsPerPixel : 0);

  vtkInformation* info = outputs->GetInformationObject(0);
  info->Set(vtkStreamingDemandDrivenPipeline::WHOLE_EXTENT(), extent, 6);
  info->Set(vtkDataObject::SPACING(), this->DataSpacing, 3);
  info->Set(vtkDataObject::ORIGIN(), this->DataOrigin, 3);
  vtkDataObject::SetPointDataActiveScalarInfo(info, VTK_UNSIGNED_CHAR, components);
  // Success is returned after a refusal as well; the error code and the empty extent carry the
  // failure.
  return 1;
}

int CheckedBmpReader::RequestData(vtkInformation*, vtkInformationVector**, vtkInformationVector* outputs)
{
  vtkInformation* info = outputs->GetInformationObject(0);
  vtkImageData* output = vtkImageData::GetData(info);
  // Drops the image of an earlier run, so that each early return below leaves an empty output.
  output->Initialize();
  if (!m_bmp)
    return 1;

  const orvex::bmp::BmpLayout& layout = m_bmp->layout;
  // Widened before multiplying: 40000 x 30000 x 3 is 3.6 billion, too large for a 32-bit int.
  const std::size_t bytes = std::size_t(layout.width) * std::size_t(layout.height) * std::size_t(m_bmp->components);
  std::uint8_t* pixels = orvex::bmp::allocatePixelBuffer(bytes);
  if (!pixels) {
    refuse(vtkErrorCode::UnknownError, "there is not enough memory for its pixels");
    return 1;
  }
  vtkNew<vtkUnsignedCharArray> scalars;
  scalars->SetName("BMPImage");
  // Set before the array gets its buffer, whose length is counted in values, not pixels.
  scalars->SetNumberOfComponents(m_bmp->components);
  // The array owns the buffer from here on and decoding fills it in place: no second copy.
  scalars->SetArray(pixels, vtkIdType(bytes), 0, vtkUnsignedCharArray::VTK_DATA_ARRAY_FREE);

  // From here an early return also frees the pixels, through scalars.
  const orvex::bmp::ReadOnlyFile file = openFile();
  if (!file.isOpen()) {
    refuse(vtkErrorCode::CannotOpenFileError, file.openProblem());
    return 1;
  }
  if (const std::string problem = orvex::bmp::decodeBmp(file, *m_bmp, pixels); !problem.empty()) {
    refuse(vtkErrorCode::FileFormatError, problem);
    return 1;
  }
  // The image gets its extent and scalars only after decoding succeeded, so a partly filled buffer
  // is never shown.
  output->SetExtent(this->DataExtent);
  output->SetSpacing(this->DataSpacing);
  output->SetOrigin(this->DataOrigin);
  output->GetPointData()->SetScalars(scalars);
  return 1;
}
