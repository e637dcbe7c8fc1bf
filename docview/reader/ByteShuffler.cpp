#include "ByteShuffler.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ORVEX_HAVE_X86_PATHS 1
#endif

namespace orvex::bmp {
namespace {

// Steps of `stepPixels` pixels whose `vectorBytes`-wide load or store stays inside a row of
// `width` pixels: bytes past the pixels a store moves are garbage that the next store (or a
// narrower path) overwrites, and a load past the row could leave the mapped file.
long stepsWithin(int width, int pixelBytes, int stepPixels, int vectorBytes)
{
  const long rowBytes = long(width) * pixelBytes;
  return rowBytes < vectorBytes ? 0 : (rowBytes - vectorBytes) / (long(stepPixels) * pixelBytes) + 1;
}

#ifdef ORVEX_HAVE_X86_PATHS
__attribute__((target("ssse3"))) void shuffleSsse3(const std::uint8_t* source, std::uint8_t* output,
    long steps, long sourceStep, long outputStep, const std::uint8_t* control, const std::uint8_t* fill)
{
  const __m128i shuffle = _mm_load_si128(reinterpret_cast<const __m128i*>(control));
  const __m128i opaque = _mm_load_si128(reinterpret_cast<const __m128i*>(fill));
  // Four steps a turn: rows already in the cache convert about a fifth faster than one a turn.
#pragma GCC unroll 4
  for (long step = 0; step < steps; ++step) {
    const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + step * sourceStep));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(output + step * outputStep),
                     _mm_or_si128(_mm_shuffle_epi8(in, shuffle), opaque));
  }
}

// Eight pixels a step. Three-byte pixels are spread so that each lane holds four, shuffled
// within their lanes, and three-byte output is packed back together across the lanes.
template <int SourceBytes, int OutputBytes>
__attribute__((target("avx2"))) void shuffleAvx2(const std::uint8_t* source, std::uint8_t* output,
    long steps, const std::uint8_t* control, const std::uint8_t* fill)
{
  const __m256i spread = _mm256_setr_epi32(0, 1, 2, 2, 3, 4, 5, 5);
  const __m256i pack = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7);
  const __m256i shuffle = _mm256_load_si256(reinterpret_cast<const __m256i*>(control));
  const __m256i opaque = _mm256_load_si256(reinterpret_cast<const __m256i*>(fill));
#pragma GCC unroll 4
  for (long step = 0; step < steps; ++step) {
    __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + step * 8 * SourceBytes));
    if constexpr (SourceBytes == 3)
      pixels = _mm256_permutevar8x32_epi32(pixels, spread);
    pixels = _mm256_or_si256(_mm256_shuffle_epi8(pixels, shuffle), opaque);
    if constexpr (OutputBytes == 3)
      pixels = _mm256_permutevar8x32_epi32(pixels, pack);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(output + step * 8 * OutputBytes), pixels);
  }
}

bool cpuHas(ByteShuffler::Vectors vectors)
{
  static const bool ssse3 = __builtin_cpu_supports("ssse3");
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return vectors == ByteShuffler::Vectors::Avx2 ? avx2 : vectors == ByteShuffler::Vectors::Ssse3 && ssse3;
}
#endif

} // namespace

ByteShuffler::Vectors ByteShuffler::widestSupported()
{
#ifdef ORVEX_HAVE_X86_PATHS
  if (cpuHas(Vectors::Avx2))
    return Vectors::Avx2;
  if (cpuHas(Vectors::Ssse3))
    return Vectors::Ssse3;
#endif
  return Vectors::None;
}

ByteShuffler::ByteShuffler(int sourceBytes, int outputBytes, const std::array<int, 4>& sourceByte, int width,
                           Vectors widest)
    : m_sourceBytes(sourceBytes), m_outputBytes(outputBytes), m_sourceByte(sourceByte), m_width(width),
      m_pixelsPerStep(16 / (sourceBytes > outputBytes ? sourceBytes : outputBytes))
{
  auto fillIn = [&](std::uint8_t* control, std::uint8_t* fill, int pixels) {
    for (int p = 0; p < pixels; ++p)
      for (int c = 0; c < outputBytes; ++c) {
        const int at = p * outputBytes + c;
        const int from = m_sourceByte[std::size_t(c)];
        control[at] = from < 0 ? 0x80 : std::uint8_t(p * sourceBytes + from);
        fill[at] = (from < 0 && c == 3) ? 0xFF : 0;
      }
  };
  fillIn(m_control, m_fill, m_pixelsPerStep);
  std::fill(std::begin(m_laneControl), std::end(m_laneControl), 0x80);
  fillIn(m_laneControl, m_laneFill, 4);
  std::copy(m_laneControl, m_laneControl + 16, m_laneControl + 16);
  std::copy(m_laneFill, m_laneFill + 16, m_laneFill + 16);

  widest = std::min(widest, widestSupported());
  const bool avx2Kind = (sourceBytes == 3 || sourceBytes == 4) && (outputBytes == 3 || outputBytes == 4);
  if (widest == Vectors::Avx2 && avx2Kind)
    m_avx2Steps = std::min(stepsWithin(width, sourceBytes, 8, 32), stepsWithin(width, outputBytes, 8, 32));
  m_ssse3From = int(m_avx2Steps * 8);
  if (widest != Vectors::None)
    m_ssse3Steps = std::min(stepsWithin(width - m_ssse3From, sourceBytes, m_pixelsPerStep, 16),
                            stepsWithin(width - m_ssse3From, outputBytes, m_pixelsPerStep, 16));
  m_scalarFrom = m_ssse3From + int(m_ssse3Steps * m_pixelsPerStep);
}

void ByteShuffler::run(const std::uint8_t* source, std::uint8_t* output) const
{
  avx2Steps(source, output);
  ssse3Steps(source, output);
  scalarPixels(source, output);
}

void ByteShuffler::avx2Steps(const std::uint8_t* source, std::uint8_t* output) const
{
#ifdef ORVEX_HAVE_X86_PATHS
  if (m_avx2Steps == 0)
    return;
  const auto kind = [](int sourceBytes, int outputBytes) { return sourceBytes * 8 + outputBytes; };
  switch (kind(m_sourceBytes, m_outputBytes)) {
  case kind(3, 3): shuffleAvx2<3, 3>(source, output, m_avx2Steps, m_laneControl, m_laneFill); break;
  case kind(3, 4): shuffleAvx2<3, 4>(source, output, m_avx2Steps, m_laneControl, m_laneFill); break;
  case kind(4, 3): shuffleAvx2<4, 3>(source, output, m_avx2Steps, m_laneControl, m_laneFill); break;
  default: shuffleAvx2<4, 4>(source, output, m_avx2Steps, m_laneControl, m_laneFill); break;
  }
#else
  (void)source;
  (void)output;
#endif
}

void ByteShuffler::ssse3Steps(const std::uint8_t* source, std::uint8_t* output) const
{
#ifdef ORVEX_HAVE_X86_PATHS
  if (m_ssse3Steps == 0)
    return;
  shuffleSsse3(source + long(m_ssse3From) * m_sourceBytes, output + long(m_ssse3From) * m_outputBytes,
               m_ssse3Steps, long(m_pixelsPerStep) * m_sourceBytes, long(m_pixelsPerStep) * m_outputBytes,
               m_control, m_fill);
#else
  (void)source;
  (void)output;
#endif
}

void ByteShuffler::scalarPixels(const std::uint8_t* source, std::uint8_t* output) const
{
  for (int x = m_scalarFrom; x < m_width; ++x) {
    const std::uint8_t* in = source + long(x) * m_sourceBytes;
    std::uint8_t* out = output + long(x) * m_outputBytes;
    for (int c = 0; c < m_outputBytes; ++c) {
      const int at = m_sourceByte[std::size_t(c)];
      out[c] = at >= 0 ? in[at] : (c == 3 ? 0xFF : 0);
    }
  }
}

} // namespace orvex::bmp
