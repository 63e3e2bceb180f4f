/*
 * Turns the bytes of an uncompressed bitmap into top-down RGB triples. The headers are checked
 * first, then the palette's extent, then the pixel data's, so the loops that follow can index the
 * file without further bounds checks. Palette indices are the exception: they are known only once
 * read, so each is checked as it is met.
 */
#include "web/bmp_decoder.h"

#include <cstddef>
#include <cstdlib>

namespace vm {
namespace {

// Assembles a little-endian number from its highest byte down, so 36 00 00 00 (hex) gives 54. It
// checks no bounds: the caller must know that the bytes are there.
std::uint32_t Le(std::span<const std::uint8_t> f, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | f[at + static_cast<std::size_t>(i)];
  return v;
}

// Pictures are small; this bounds what a damaged header can ask for.
constexpr std::int64_t kMaxSide = 16384;

}  // namespace

bool DecodeBmp(std::span<const std::uint8_t> f, LoadedBitmap& out) {
  constexpr std::size_t kFileHeader = 14;
  if (f.size() < kFileHeader + 40 || f[0] != 'B' || f[1] != 'M') return false;
  const std::uint32_t pixelsAt = Le(f, 10, 4);
  const std::uint32_t infoSize = Le(f, kFileHeader, 4);
  if (infoSize < 40 || kFileHeader + infoSize > f.size()) return false;
  const std::int64_t width = static_cast<std::int32_t>(Le(f, 18, 4));
  const std::int64_t rawHeight = static_cast<std::int32_t>(Le(f, 22, 4));
  const std::uint32_t bits = Le(f, 28, 2), compression = Le(f, 30, 4);
  // The sign of the stored height gives the row order. In 64 bits even the lowest 32-bit value has
  // an absolute value, which the size limit then refuses.
  const std::int64_t height = std::llabs(rawHeight);
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || compression != 0) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return false;

  // The palette follows the info header: four bytes B, G, R, 0 per entry.
  const std::size_t paletteAt = kFileHeader + infoSize;
  // A count of zero, or one beyond what the bits can index, means the full palette: 16 entries at
  // 4 bits.
  std::uint32_t colours = bits == 24 ? 0 : Le(f, 46, 4);
  if (bits != 24 && (colours == 0 || colours > (1u << bits))) colours = 1u << bits;
  if (paletteAt + 4 * static_cast<std::size_t>(colours) > f.size()) return false;

  // Rows are padded to whole four-byte units: 3 pixels of 24 bits are 72 bits, hence 12 bytes.
  const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
  // Testing pixelsAt first keeps the subtraction from wrapping below zero.
  if (pixelsAt > f.size() || stride * static_cast<std::size_t>(height) > f.size() - pixelsAt) return false;

  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.rgb.assign(3 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  for (std::int64_t y = 0; y < height; ++y) {
    const std::int64_t fileRow = rawHeight > 0 ? height - 1 - y : y;
    const std::uint8_t* row = f.data() + pixelsAt + stride * static_cast<std::size_t>(fileRow);
    std::uint8_t* dst = out.rgb.data() + 3 * static_cast<std::size_t>(y * width);
    for (std::int64_t x = 0; x < width; ++x, dst += 3) {
      const std::uint8_t* bgr;
      if (bits == 24) {
        bgr = row + 3 * x;
      } else {
        const std::int64_t bit = x * bits;
        // The leftmost pixel sits in the highest bits: at 4 bits, x = 1 starts at bit 4, so the
        // shift is 0 and the low half is taken.
        const int shift = 8 - static_cast<int>(bits) - static_cast<int>(bit % 8);
        const std::uint32_t index = (row[bit / 8] >> shift) & ((1u << bits) - 1);
        // A short palette can leave indices without an entry. By then out already has its size and
        // some pixels, so its content means nothing after false.
        if (index >= colours) return false;
        bgr = f.data() + paletteAt + 4 * static_cast<std::size_t>(index);
      }
      dst[0] = bgr[2];
      dst[1] = bgr[1];
      dst[2] = bgr[0];
    }
  }
  return true;
}

}  // namespace vm
