#pragma once
// The document's bitmap reader: a vtkBMPReader that checks every file against its headers before
// it allocates or reads anything, and decodes all common bitmap variants.
//
// Output: unsigned char scalars, 3 components (RGB), or 4 (RGBA) when the file has alpha or
// leaves pixels undefined; extent [0, width-1] x [0, height-1] x [0, 0], row 0 is the picture's
// bottom row, origin and spacing as set on the reader (0 and 1 by default). A file it cannot
// read gives an empty image and an error on VTK's output window; GetErrorCode() says which kind.
// It reads the one file of SetFileName (no volumes, VOIs or transforms of vtkImageReader), or,
// once SetFileDescriptor was given one, that file as it was opened, whatever became of its name
// since; the name then only names it in messages. Allow8BitBMP has no effect: indexed files
// always come out as colours, with no lookup table.
#include <vtkBMPReader.h>

#include <memory>
#include <string>

namespace orvex::bmp {
struct CheckedBmp;
class ReadOnlyFile;
} // namespace orvex::bmp

class CheckedBmpReader : public vtkBMPReader {
public:
  static CheckedBmpReader* New();
  vtkTypeMacro(CheckedBmpReader, vtkBMPReader)

    int CanReadFile(const char* fileName) override;
  // Why the last read refused the file, in words that follow "Cannot read FILE: "; empty when
  // the file was read.
  const std::string& GetRefusal() const { return m_refusal; }
  // Reads through a copy of descriptor, an open regular file, from the next update on; the
  // caller keeps its own descriptor.
  void SetFileDescriptor(int descriptor);

protected:
  CheckedBmpReader();
  ~CheckedBmpReader() override;

  // The headers are read here, the pixels in RequestData, so that a pipeline that only asks
  // what the picture is never decodes it.
  int RequestInformation(vtkInformation* request, vtkInformationVector** inputs,
                         vtkInformationVector* outputs) override;
  int RequestData(vtkInformation* request, vtkInformationVector** inputs, vtkInformationVector* outputs) override;

private:
  CheckedBmpReader(const CheckedBmpReader&) = delete;
  void operator=(const CheckedBmpReader&) = delete;

  void refuse(unsigned long errorCode, const std::string& why);
  orvex::bmp::ReadOnlyFile openFile() const;

  std::unique_ptr<orvex::bmp::CheckedBmp> m_bmp; // null: the file is unreadable
  std::string m_refusal;
  int m_fd = -1; // owned; -1: the file is opened by its name
};
