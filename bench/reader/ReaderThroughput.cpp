// Decode throughput on generated 24- and 32-bit bitmaps of about 1, 16 and 64 megapixels, the
// files already in the page cache: the checked reader, VTK's reader and a plain memcpy of the
// file's bytes, side by side, with what merely reading the file costs. MB/s counts the file's
// bytes (10^6 a megabyte). The load average is printed before and after, as other work on the
// machine moves every figure.
//
//   bench_reader [--quick]   (--quick: 1 megapixel only)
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

// Reading the file's bytes from the page cache the way the reader does, and no more.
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

double memcpySeconds(const Bitmap& bitmap, bool freshDestination)
{
  std::vector<char> source(bitmap.bytes, 1);
  std::vector<char> warm(bitmap.bytes, 0);
  return medianSeconds([&] {
    // A fresh destination comes from where the reader's output does, and pays for its pages on
    // first touch as that output does.
    std::unique_ptr<std::uint8_t, decltype(&std::free)> fresh(
        freshDestination ? orvex::bmp::allocatePixelBuffer(bitmap.bytes) : nullptr, &std::free);
    char* destination = freshDestination ? reinterpret_cast<char*>(fresh.get()) : warm.data();
    if (!destination)
      std::abort();
    std::memcpy(destination, source.data(), bitmap.bytes);
    volatile char sink = destination[bitmap.bytes / 2];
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
  const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
  vtkObject::GlobalWarningDisplayOff();
  const auto dir = std::filesystem::temp_directory_path() / ("orvex-bench-reader-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);

  printLoad("before");
  // memcpy into a fresh buffer pays for its pages on first touch as the reader's output does;
  // into a warm buffer it is the bound of moving the bytes at all.
  std::printf("%-20s %7s %9s %9s %9s %9s %9s %8s %11s %12s\n", "file", "MB", "checked", "vtk", "read",
              "memcpy", "memcpy", "checked", "warm memcpy", "fresh memcpy");
  std::printf("%-20s %7s %9s %9s %9s %9s %9s %8s %11s %12s\n", "", "", "MB/s", "MB/s", "MB/s", "fresh MB/s",
              "warm MB/s", "/ vtk", "/ checked", "/ checked");
  for (const int side : quick ? std::vector<int>{1024} : std::vector<int>{1024, 4096, 8192}) {
    double vtk24 = 0;
    for (const auto& [bits, alpha] : {std::pair{24, false}, std::pair{32, false}, std::pair{32, true}}) {
      Bitmap bitmap{side, bits, alpha, {}};
      bitmap.path = (dir / ("b" + std::to_string(side) + "_" + std::to_string(bits) + (alpha ? "a" : "") + ".bmp")).string();
      writeBitmap(bitmap);
      const double mb = double(bitmap.bytes) / 1e6;
      const double checked = mb / readerSeconds<CheckedBmpReader>(bitmap);
      // VTK's reader reads only the 24-bit files; the 32-bit ones are compared with its 24-bit rate.
      const bool vtkReads = bits == 24;
      if (vtkReads)
        vtk24 = mb / readerSeconds<vtkBMPReader>(bitmap);
      const double read = mb / pageCacheSeconds(bitmap);
      const double fresh = mb / memcpySeconds(bitmap, true);
      const double warm = mb / memcpySeconds(bitmap, false);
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
