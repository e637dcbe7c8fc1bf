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
__attribute__((target("ssse3"))) void shuffleSsse3(const std::uint8_t* source, std::uint8_t* output, long steps,
                                                   long sourceStep, long outputStep, const std::uint8_t* control,
                                                   const std::uint8_t* fill)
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
// within their lanes.
template <int SourceBytes>
__attribute__((target("avx2"))) void shuffleAvx2(const std::uint8_t* source, std::uint8_t* output, long steps,
                                                 const std::uint8_t* control, const std::uint8_t* fill)
{
  const __m256i spread = _mm256_setr_epi32(0, 1, 2, 2, 3, 4, 5, 5);
  const __m256i shuffle = _mm256_load_si256(reinterpret_cast<const __m256i*>(control));
  const __m256i opaque = _mm256_load_si256(reinterpret_cast<const __m256i*>(fill));
#pragma GCC unroll 4
  for (long step = 0; step < steps; ++step) {
    __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + step * 8 * SourceBytes));
    if constexpr (SourceBytes == 3)
      pixels = _mm256_permutevar8x32_epi32(pixels, spread);
    pixels = _mm256_or_si256(_mm256_shuffle_epi8(pixels, shuffle), opaque);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(output + step * 4 * 8), pixels);
  }
}

#define ORVEX_AVX2_HELPER __attribute__((target("avx2"), always_inline)) inline

ORVEX_AVX2_HELPER __m256i loadAvx2(const std::uint8_t* at)
{
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

ORVEX_AVX2_HELPER __m256i pickAvx2(__m256i early, __m256i fromEarly, __m256i late, __m256i fromLate)
{
  return _mm256_or_si256(_mm256_shuffle_epi8(early, fromEarly), _mm256_shuffle_epi8(late, fromLate));
}

// Three-byte pixels to three-byte pixels, 32 a step, in three whole 32-byte stores: stores that
// overlap the next one cost about half as much again. An output byte comes from at most two
// bytes either side of its place, so each lane picks it from one of two loads, two bytes before
// its place and two after. At the row's start the load before would leave the row; the bytes
// it would bring are never picked there, so that lane's load is shifted instead.
__attribute__((target("avx2"))) void permuteTriplesAvx2(const std::uint8_t* source, std::uint8_t* output, long steps,
                                                        const std::uint8_t (*controls)[2][32])
{
  const __m256i before0 = loadAvx2(controls[0][0]), after0 = loadAvx2(controls[0][1]);
  const __m256i before1 = loadAvx2(controls[1][0]), after1 = loadAvx2(controls[1][1]);
  const __m256i before2 = loadAvx2(controls[2][0]), after2 = loadAvx2(controls[2][1]);
  __m256i early = _mm256_inserti128_si256(
    _mm256_castsi128_si256(_mm_slli_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source)), 2)),
    _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 14)), 1);
  for (long step = 0; step < steps; ++step) {
    const std::uint8_t* in = source + step * 96;
    __m256i* out = reinterpret_cast<__m256i*>(output + step * 96);
    if (step > 0)
      early = loadAvx2(in - 2);
    _mm256_storeu_si256(out, pickAvx2(early, before0, loadAvx2(in + 2), after0));
    _mm256_storeu_si256(out + 1, pickAvx2(loadAvx2(in + 30), before1, loadAvx2(in + 34), after1));
    _mm256_storeu_si256(out + 2, pickAvx2(loadAvx2(in + 62), before2, loadAvx2(in + 66), after2));
  }
}

template <int TailWords>
ORVEX_AVX2_HELPER __m256i joinAvx2(__m256i head, __m256i headOrder, __m256i tail, __m256i tailOrder)
{
  return _mm256_blend_epi32(_mm256_permutevar8x32_epi32(head, headOrder), _mm256_permutevar8x32_epi32(tail, tailOrder),
                            TailWords);
}

// Four-byte pixels to three-byte pixels, 32 a step: each lane packs its four pixels' twelve
// bytes at its start, and whole 4-byte words of four such loads fill three whole stores.
__attribute__((target("avx2"))) void packQuadsAvx2(const std::uint8_t* source, std::uint8_t* output, long steps,
                                                   const std::uint8_t* control)
{
  const __m256i shuffle = loadAvx2(control);
  // The words of the lanes' packed bytes in order are 0, 1, 2, 4, 5, 6 of each load.
  const __m256i firstHead = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 0, 0);
  const __m256i secondTail = _mm256_setr_epi32(0, 0, 0, 0, 0, 0, 0, 1);
  const __m256i secondHead = _mm256_setr_epi32(2, 4, 5, 6, 0, 0, 0, 0);
  const __m256i thirdTail = _mm256_setr_epi32(0, 0, 0, 0, 0, 1, 2, 4);
  const __m256i thirdHead = _mm256_setr_epi32(5, 6, 0, 0, 0, 0, 0, 0);
  const __m256i fourthTail = _mm256_setr_epi32(0, 0, 0, 1, 2, 4, 5, 6);
  for (long step = 0; step < steps; ++step) {
    const std::uint8_t* in = source + step * 128;
    const __m256i first = _mm256_shuffle_epi8(loadAvx2(in), shuffle);
    const __m256i second = _mm256_shuffle_epi8(loadAvx2(in + 32), shuffle);
    const __m256i third = _mm256_shuffle_epi8(loadAvx2(in + 64), shuffle);
    const __m256i fourth = _mm256_shuffle_epi8(loadAvx2(in + 96), shuffle);
    __m256i* out = reinterpret_cast<__m256i*>(output + step * 96);
    _mm256_storeu_si256(out, joinAvx2<0xC0>(first, firstHead, second, secondTail));
    _mm256_storeu_si256(out + 1, joinAvx2<0xF0>(second, secondHead, third, thirdTail));
    _mm256_storeu_si256(out + 2, joinAvx2<0xFC>(third, thirdHead, fourth, fourthTail));
  }
}

#undef ORVEX_AVX2_HELPER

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
  if (widest == Vectors::Avx2 && avx2Kind) {
    if (outputBytes == 3) {
      // 32 pixels a step; three-byte sources are read up to two bytes past a step's pixels.
      m_avx2StepPixels = 32;
      const long rowBytes = long(width) * sourceBytes;
      const long readPast = sourceBytes == 3 ? 2 : 0;
      m_avx2Steps = std::max(0L, rowBytes - readPast) / (32L * sourceBytes);
      if (sourceBytes == 3)
        fillTripleControls();
    } else {
      m_avx2Steps = std::min(stepsWithin(width, sourceBytes, 8, 32), stepsWithin(width, outputBytes, 8, 32));
    }
  }
  m_ssse3From = int(m_avx2Steps * m_avx2StepPixels);
  if (widest != Vectors::None)
    m_ssse3Steps = std::min(stepsWithin(width - m_ssse3From, sourceBytes, m_pixelsPerStep, 16),
                            stepsWithin(width - m_ssse3From, outputBytes, m_pixelsPerStep, 16));
  m_scalarFrom = m_ssse3From + int(m_ssse3Steps * m_pixelsPerStep);
}

void ByteShuffler::fillTripleControls()
{
  for (int block = 0; block < 3; ++block)
    for (int at = 0; at < 32; ++at) {
      // Each lane's loads start two bytes before and two after the lane's own place.
      const int lanePlace = at % 16;
      const int channel = (block * 32 + at) % 3;
      const int from = m_sourceByte[std::size_t(channel)];
      std::uint8_t early = 0x80;
      std::uint8_t late = 0x80;
      if (from >= 0) {
        const int offset = lanePlace + from - channel;
        if (offset <= 13)
          early = std::uint8_t(offset + 2);
        else
          late = std::uint8_t(offset - 2);
      }
      m_tripleControl[block][0][at] = early;
      m_tripleControl[block][1][at] = late;
    }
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
  case kind(3, 3):
    permuteTriplesAvx2(source, output, m_avx2Steps, m_tripleControl);
    break;
  case kind(3, 4):
    shuffleAvx2<3>(source, output, m_avx2Steps, m_laneControl, m_laneFill);
    break;
  case kind(4, 3):
    packQuadsAvx2(source, output, m_avx2Steps, m_laneControl);
    break;
  default:
    shuffleAvx2<4>(source, output, m_avx2Steps, m_laneControl, m_laneFill);
    break;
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
  shuffleSsse3(source + long(m_ssse3From) * m_sourceBytes, output + long(m_ssse3From) * m_outputBytes, m_ssse3Steps,
               long(m_pixelsPerStep) * m_sourceBytes, long(m_pixelsPerStep) * m_outputBytes, m_control, m_fill);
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
