/*
 * Finds the first page boundary in its storage once, then places each read as far past it as the
 * offset lies within its file page.
 */
#include "ReadBuffer.h"

namespace orvex::bmp {
namespace {

constexpr std::size_t kPage = 4096;

} // namespace

ReadBuffer::ReadBuffer(std::size_t capacity)
  : m_capacity(capacity), m_storage(std::make_unique_for_overwrite<std::uint8_t[]>(capacity + 2 * kPage))
{
  const auto start = reinterpret_cast<std::uintptr_t>(m_storage.get());
  m_pageStart = m_storage.get() + ((kPage - start % kPage) % kPage);
}

const std::uint8_t* ReadBuffer::read(const ReadOnlyFile& file, std::uint64_t offset, std::size_t count)
{
  if (count > m_capacity)
    return nullptr;
  // Offset 5000 lands 904 bytes past the boundary; the remainder stays below one page.
  std::uint8_t* destination = m_pageStart + offset % kPage;
  return file.readAt(offset, destination, count) ? destination : nullptr;
}

} // namespace orvex::bmp
