#pragma once
// A regular file opened for reading at given offsets, closed when it goes out of scope.
#include <cstddef>
#include <cstdint>
#include <string>

namespace orvex::bmp {

class ReadOnlyFile {
public:
  explicit ReadOnlyFile(const char* path);
  // The file already open as descriptor, read through a copy of that descriptor (the caller
  // keeps its own).
  explicit ReadOnlyFile(int descriptor);
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  bool isOpen() const { return m_fd >= 0; }
  // Why the file could not be opened; empty when it is open.
  const std::string& openProblem() const { return m_openProblem; }
  std::uint64_t size() const { return m_size; }
  int descriptor() const { return m_fd; }
  // Reads exactly `count` bytes from `offset`; false if the file is shorter or fails.
  bool readAt(std::uint64_t offset, std::uint8_t* destination, std::size_t count) const;

private:
  void take(int fd); // keeps fd when it is a regular file, else closes it

  int m_fd = -1;
  std::uint64_t m_size = 0;
  std::string m_openProblem;
};

} // namespace orvex::bmp
