#pragma once
// Rearranges pixels whose channels are whole bytes (BGR, BGRX, BGRA and the like) into RGB or
// RGBA rows: the hot loop of 24- and 32-bit files, with SSSE3 and AVX2 paths chosen at run time.
#include <array>
#include <cstdint>

namespace orvex::bmp {

class ByteShuffler {
public:
  // The widest vector instructions a shuffler uses; each narrower kind finishes a row's end.
  enum class Vectors { None, Ssse3, Avx2 };
  static Vectors widestSupported();

  // Output byte c of each pixel takes source byte sourceByte[c]; -1 gives 0, or 255 for alpha.
  // Every row is `width` pixels.
  ByteShuffler(int sourceBytes, int outputBytes, const std::array<int, 4>& sourceByte, int width,
               Vectors widest = widestSupported());
  void run(const std::uint8_t* source, std::uint8_t* output) const;

private:
  void avx2Steps(const std::uint8_t* source, std::uint8_t* output) const;
  void ssse3Steps(const std::uint8_t* source, std::uint8_t* output) const;
  void scalarPixels(const std::uint8_t* source, std::uint8_t* output) const;
  void fillTripleControls();

  int m_sourceBytes;
  int m_outputBytes;
  std::array<int, 4> m_sourceByte;
  int m_width;
  // Where in a row each path starts and how far it goes, worked out once for all rows.
  long m_avx2Steps = 0; // of m_avx2StepPixels pixels, from pixel 0
  int m_avx2StepPixels = 8;
  int m_ssse3From = 0;
  long m_ssse3Steps = 0; // of m_pixelsPerStep pixels
  int m_scalarFrom = 0;
  int m_pixelsPerStep;                      // pixels one 16-byte shuffle moves
  alignas(16) std::uint8_t m_control[16]{}; // shuffle indices, 0x80 for a zero byte
  alignas(16) std::uint8_t m_fill[16]{};    // 0xFF where an opaque alpha is made up
  // The same for AVX2, whose shuffles work on two 16-byte lanes of four pixels each.
  alignas(32) std::uint8_t m_laneControl[32]{};
  alignas(32) std::uint8_t m_laneFill[32]{};
  // Three-byte pixels to three: for each of a step's three stores, the shuffles of the loads
  // before and after it.
  alignas(32) std::uint8_t m_tripleControl[3][2][32]{};
};

} // namespace orvex::bmp
