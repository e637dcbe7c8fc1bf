// Decode throughput on generated 24- and 32-bit bitmaps of about 1, 16 and 64 megapixels, the
// files in the page cache: the checked reader, VTK's reader and a plain memcpy of the file's
// bytes, side by side, with what merely copying the file out of the page cache costs. MB/s counts
// the file's bytes (10^6 a megabyte). The load average is printed before and after, as other work
// on the machine moves every figure.
//
// Each file is written, flushed, dropped from the page cache and read back once, so that it is
// cached as a file read from disk is; --just-written keeps it as the writes left it (one write a
// row), which the kernel caches in smaller pieces.
//
//   bench_reader [--quick] [--just-written]   (--quick: 1 megapixel only)
#include "docview/reader/CheckedBmpReader.h"
#include "docview/reader/HugePages.h"
#include "docview/reader/ReadBuffer.h"
#include "docview/reader/ReadOnlyFile.h"

#include <vtkBMPReader.h>
#include <vtkImageData.h>
#include <vtkNew.h>
#include <vtkObject.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

struct Bitmap {
  int side;
  int bitsPerPixel;
  bool alpha; // 32 bits with an alpha mask in a 124-byte header
  std::string path;
  std::uint64_t bytes = 0;
};

void put(std::vector<char>& out, std::uint32_t value, int bytes)
{
  for (int i = 0; i < bytes; ++i)
    out.push_back(char((value >> (8 * i)) & 0xFF));
}

void writeBitmap(Bitmap& bitmap)
{
  const int bytesPerPixel = bitmap.bitsPerPixel / 8;
  const std::uint64_t stride = (std::uint64_t(bitmap.side) * std::uint64_t(bytesPerPixel) + 3) / 4 * 4;
  const std::uint32_t headerSize = bitmap.alpha ? 124 : 40;
  const std::uint32_t offset = 14 + headerSize;
  std::vector<char> head;
  head.push_back('B');
  head.push_back('M');
  put(head, std::uint32_t(offset + stride * std::uint64_t(bitmap.side)), 4);
  put(head, 0, 4);
  put(head, offset, 4);
  put(head, headerSize, 4);
  put(head, std::uint32_t(bitmap.side), 4);
  put(head, std::uint32_t(bitmap.side), 4);
  put(head, 1, 2);
  put(head, std::uint32_t(bitmap.bitsPerPixel), 2);
  put(head, bitmap.alpha ? 3 : 0, 4);
  for (int i = 0; i < 5; ++i)
    put(head, 0, 4);
  if (bitmap.alpha) {
    for (const std::uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
      put(head, mask, 4);
    head.resize(offset, 0);
  }
  std::ofstream file(bitmap.path, std::ios::binary);
  file.write(head.data(), std::streamsize(head.size()));
  std::vector<char> row(stride, 0);
  for (int y = 0; y < bitmap.side; ++y) {
    for (std::uint64_t i = 0; i < stride; ++i)
      row[i] = char((i * 7 + std::uint64_t(y) * 13) & 0xFF);
    file.write(row.data(), std::streamsize(stride));
  }
  bitmap.bytes = std::uint64_t(head.size()) + stride * std::uint64_t(bitmap.side);
}

// The file's bytes, read with one plain sequential pass as a program reading it from disk would.
std::vector<char> readWhole(const Bitmap& bitmap)
{
  std::vector<char> bytes(bitmap.bytes);
  std::ifstream file(bitmap.path, std::ios::binary);
  if (!file.read(bytes.data(), std::streamsize(bytes.size())))
    std::abort();
  return bytes;
}

// Written back and dropped from the page cache, so that the next read fills it from disk.
void evictFromPageCache(const Bitmap& bitmap)
{
  const int fd = ::open(bitmap.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0 || ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) != 0)
    std::abort();
  ::close(fd);
}

// Median seconds of one run of `work`, over at least 5 runs and about half a second.
double medianSeconds(const std::function<void()>& work)
{
  using Clock = std::chrono::steady_clock;
  work(); // warms the page cache and the code
  std::vector<double> times;
  const auto start = Clock::now();
  while (times.size() < 5 || (Clock::now() - start < std::chrono::milliseconds(500) && times.size() < 200)) {
    const auto before = Clock::now();
    work();
    times.push_back(std::chrono::duration<double>(Clock::now() - before).count());
  }
  std::nth_element(times.begin(), times.begin() + std::ptrdiff_t(times.size() / 2), times.end());
  return times[times.size() / 2];
}

template <class Reader>
double readerSeconds(const Bitmap& bitmap)
{
  return medianSeconds([&] {
    vtkNew<Reader> reader;
    reader->SetFileName(bitmap.path.c_str());
    reader->Update();
    if (reader->GetOutput()->GetNumberOfPoints() != vtkIdType(bitmap.side) * bitmap.side)
      std::abort();
  });
}

// Copying the file's bytes out of the page cache with pread, 256 KiB at a time, into memory at the
// same offset within its page (the reader's way when it cannot map the file, and what mapping it saves).
double pageCacheSeconds(const Bitmap& bitmap)
{
  constexpr std::size_t kChunk = 256 * 1024;
  orvex::bmp::ReadBuffer buffer(kChunk);
  return medianSeconds([&] {
    const orvex::bmp::ReadOnlyFile file(bitmap.path.c_str());
    for (std::uint64_t at = 0; at < bitmap.bytes; at += kChunk)
      if (!buffer.read(file, at, std::size_t(std::min<std::uint64_t>(kChunk, bitmap.bytes - at))))
        std::abort();
  });
}

using PixelBuffer = std::unique_ptr<std::uint8_t, decltype(&std::free)>;

PixelBuffer pixelBuffer(std::size_t bytes)
{
  PixelBuffer buffer(orvex::bmp::allocatePixelBuffer(bytes), &std::free);
  if (!buffer)
    std::abort();
  return buffer;
}

// memcpy of the file's bytes, from memory, into memory of the kind the reader's output is
// (allocatePixelBuffer): a fresh buffer each time, which pays for its pages on first touch as the
// reader's output does, or one buffer written before, whose pages are already there.
double memcpySeconds(const std::vector<char>& source, bool freshDestination)
{
  PixelBuffer warm = pixelBuffer(source.size());
  std::memset(warm.get(), 0, source.size());
  return medianSeconds([&] {
    PixelBuffer fresh(nullptr, &std::free);
    if (freshDestination)
      fresh = pixelBuffer(source.size());
    std::uint8_t* destination = freshDestination ? fresh.get() : warm.get();
    std::memcpy(destination, source.data(), source.size());
    volatile std::uint8_t sink = destination[source.size() / 2];
    (void)sink;
  });
}

void printLoad(const char* when)
{
  double load[3] = {0, 0, 0};
  if (::getloadavg(load, 3) == 3)
    std::printf("load average %s: %.2f %.2f %.2f\n", when, load[0], load[1], load[2]);
}

} // namespace

int main(int argc, char** argv)
{
  bool quick = false;
  bool justWritten = false;
  for (int i = 1; i < argc; ++i) {
    quick |= std::strcmp(argv[i], "--quick") == 0;
    justWritten |= std::strcmp(argv[i], "--just-written") == 0;
  }
  vtkObject::GlobalWarningDisplayOff();
  const auto dir = std::filesystem::temp_directory_path() / ("orvex-bench-reader-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);

  printLoad("before");
  std::printf("files %s\n", justWritten ? "as written, one write a row" : "read back from disk into the page cache");
  // memcpy into a fresh buffer pays for its pages on first touch as the reader's output does;
  // into a warm buffer it is the bound of moving the bytes at all.
  std::printf("%-20s %7s %9s %9s %9s %9s %9s %8s %11s %12s\n", "file", "MB", "checked", "vtk", "pread", "memcpy",
              "memcpy", "checked", "warm memcpy", "fresh memcpy");
  std::printf("%-20s %7s %9s %9s %9s %9s %9s %8s %11s %12s\n", "", "", "MB/s", "MB/s", "MB/s", "fresh MB/s",
              "warm MB/s", "/ vtk", "/ checked", "/ checked");
  for (const int side : quick ? std::vector<int>{1024} : std::vector<int>{1024, 4096, 8192}) {
    double vtk24 = 0;
    for (const auto& [bits, alpha] : {std::pair{24, false}, std::pair{32, false}, std::pair{32, true}}) {
      Bitmap bitmap{side, bits, alpha, {}};
      bitmap.path =
        (dir / ("b" + std::to_string(side) + "_" + std::to_string(bits) + (alpha ? "a" : "") + ".bmp")).string();
      writeBitmap(bitmap);
      if (!justWritten)
        evictFromPageCache(bitmap);
      const std::vector<char> bytes = readWhole(bitmap);
      const double mb = double(bitmap.bytes) / 1e6;
      const double checked = mb / readerSeconds<CheckedBmpReader>(bitmap);
      // VTK's reader reads only the 24-bit files; the 32-bit ones are compared with its 24-bit rate.
      const bool vtkReads = bits == 24;
      if (vtkReads)
        vtk24 = mb / readerSeconds<vtkBMPReader>(bitmap);
      const double read = mb / pageCacheSeconds(bitmap);
      const double fresh = mb / memcpySeconds(bytes, true);
      const double warm = mb / memcpySeconds(bytes, false);
      const std::string name = std::to_string(side) + "^2 " + std::to_string(bits) + "-bit" + (alpha ? " alpha" : "");
      std::printf("%-20s %7.1f %9.0f %9s %9.0f %9.0f %9.0f %8.1f %11.2f %12.2f\n", name.c_str(), mb, checked,
                  vtkReads ? std::to_string(int(vtk24)).c_str() : "(24-bit)", read, fresh, warm, checked / vtk24,
                  warm / checked, fresh / checked);
      std::filesystem::remove(bitmap.path);
    }
  }
  std::filesystem::remove_all(dir);
  printLoad("after");
  return 0;
}
