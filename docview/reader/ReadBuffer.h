#pragma once
// Memory that file bytes are read into at the offset within a page that they have in the file:
// some processors copy from the page cache several times slower when the destination lies a few
// bytes ahead of the source within its page, and equal offsets are never slow.
#include "ReadOnlyFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace orvex::bmp {

class ReadBuffer {
public:
  explicit ReadBuffer(std::size_t capacity); // the most bytes one read takes
  // Reads exactly `count` bytes (at most the capacity) from `offset` and returns where they are,
  // valid until the next read; null if the file is shorter or fails.
  const std::uint8_t* read(const ReadOnlyFile& file, std::uint64_t offset, std::size_t count);

private:
  std::size_t m_capacity;
  std::unique_ptr<std::uint8_t[]> m_storage; // the capacity and two pages: to align, and to offset
  std::uint8_t* m_pageStart;                 // the first page boundary in m_storage
};

} // namespace orvex::bmp
