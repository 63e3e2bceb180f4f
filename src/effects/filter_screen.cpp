#include "effects/filter_screen.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "canvas/canvas.h"
#include "effects/block_plotting.h"
#include "effects/effect_level_helpers.h"
#include "effects/screen_box.h"

namespace vm {
namespace {

// sum + v * w, the product in double precision, rounded to float: one tap of
// the float sum.
inline float AddTap(float sum, int v, float w) { return static_cast<float>(sum + static_cast<double>(v) * w); }

inline Rgb16 FilterColour(float sumR, float sumG, float sumB) {
  return {ClampChannel(Trunc(sumR)), ClampChannel(Trunc(sumG)), ClampChannel(Trunc(sumB))};
}

// One channel (0 = B, 1 = G, 2 = R in memory) of the box summed in kernel
// order in integers.
inline int WholeSum(const ScreenBox& box, const std::array<int, 9>& w, int channel) {
  const std::uint8_t *a = box.row[0] + channel, *b = box.row[1] + channel, *c = box.row[2] + channel;
  return a[-3] * w[0] + a[0] * w[1] + a[3] * w[2] + b[-3] * w[3] + b[0] * w[4] + b[3] * w[5] + c[-3] * w[6] +
         c[0] * w[7] + c[3] * w[8];
}

Rgb16 FilterBoxWhole(const ScreenBox& box, const std::array<int, 9>& w) {
  return {ClampChannel(WholeSum(box, w, 2)), ClampChannel(WholeSum(box, w, 1)), ClampChannel(WholeSum(box, w, 0))};
}

Rgb16 FilterBoxFloat(const ScreenBox& box, const FilterKernel& k) {
  float sumR = 0.0f, sumG = 0.0f, sumB = 0.0f;
  for (int i = 0; i < 9; ++i) {
    const RGB s = box.At(kKernelOrder[i].dx, kKernelOrder[i].dy);
    sumR = AddTap(sumR, s.r, k[i]);
    sumG = AddTap(sumG, s.g, k[i]);
    sumB = AddTap(sumB, s.b, k[i]);
  }
  return FilterColour(sumR, sumG, sumB);
}

// The product v * w of each tap for v = 0..255 in double precision, as
// AddTap forms it (exact: a byte times a float needs 32 of the 53 bits), so
// a tap of the float sum is one addition. Taps of the same weight share a
// table.
class TapProducts {
 public:
  explicit TapProducts(const FilterKernel& k) {
    for (int i = 0; i < 9; ++i) {
      tap_[i] = nullptr;
      for (int j = 0; j < i && !tap_[i]; ++j)
        if (std::memcmp(&k[j], &k[i], sizeof(float)) == 0) tap_[i] = tap_[j];
      if (tap_[i]) continue;
      for (int v = 0; v < 256; ++v) table_[i][v] = static_cast<double>(v) * k[i];
      tap_[i] = table_[i].data();
    }
  }
  TapProducts(const TapProducts&) = delete;
  TapProducts& operator=(const TapProducts&) = delete;

  // One channel (0 = B, 1 = G, 2 = R in memory) of the box, summed in kernel
  // order as FilterBoxFloat sums it.
  float Sum(const ScreenBox& box, int channel) const {
    const std::uint8_t *a = box.row[0] + channel, *b = box.row[1] + channel, *c = box.row[2] + channel;
    float sum = 0.0f;
    sum = static_cast<float>(sum + tap_[0][a[-3]]);
    sum = static_cast<float>(sum + tap_[1][a[0]]);
    sum = static_cast<float>(sum + tap_[2][a[3]]);
    sum = static_cast<float>(sum + tap_[3][b[-3]]);
    sum = static_cast<float>(sum + tap_[4][b[0]]);
    sum = static_cast<float>(sum + tap_[5][b[3]]);
    sum = static_cast<float>(sum + tap_[6][c[-3]]);
    sum = static_cast<float>(sum + tap_[7][c[0]]);
    sum = static_cast<float>(sum + tap_[8][c[3]]);
    return sum;
  }
  // FilterColour for sums that SumsStayInRange keeps within Trunc's range,
  // where truncating conversion is Trunc.
  Rgb16 Filter(const ScreenBox& box) const {
    const auto channel = [](float sum) { return ClampChannel(static_cast<std::int32_t>(sum)); };
    return {channel(Sum(box, 2)), channel(Sum(box, 1)), channel(Sum(box, 0))};
  }

 private:
  std::array<const double*, 9> tap_;
  std::array<std::array<double, 256>, 9> table_;
};

// Whether every float sum of the kernel stays far inside Trunc's range: the
// weights' magnitudes times 255 below 2^30 leave room for the rounding of
// nine additions. NaN and infinite weights fail.
bool SumsStayInRange(const FilterKernel& k) {
  double total = 0.0;
  for (const float w : k) total += std::fabs(static_cast<double>(w));
  return total * 255.0 < 1073741824.0;
}

// FilterScreen's choice of reads for the pixels of a block: interior(box)
// where the box applies, the checked reads elsewhere; lift as for
// FilterBlock.
template <class InteriorFilter>
VM_ALWAYS_INLINE inline void FilterPixels(const PixelBlock& b, const PreparedKernel& k, int lift,
                                          const InteriorFilter& interior) {
  Canvas& canvas = b.m.canvas;
  const int readBuffer = b.m.Draw.ctx.ReadBuffer, writeBuffer = b.m.Draw.ctx.WriteBuffer;
  const int w = canvas.CanvasWidth - 1, h = canvas.CanvasHeight - 1;
  ForEachPixelInRowOrder(b, [&](int x, int y) VM_ALWAYS_INLINE {
    ScreenBox box;
    const Rgb16 f = BoxWithin(canvas, readBuffer, x, y, w, h, box) ? interior(box)
                                                                   : FilterScreenChecked(canvas, readBuffer, x, y, k.k);
    canvas.WritePixel(writeBuffer, x, y, static_cast<std::uint8_t>(std::min(f.r + lift, 255)),
                      static_cast<std::uint8_t>(std::min(f.g + lift, 255)),
                      static_cast<std::uint8_t>(std::min(f.b + lift, 255)));
  });
}

#if defined(__x86_64__)
// The bytes B, G, R of a pixel and the B of the next one (read, never used)
// as four doubles.
__attribute__((target("avx"))) inline __m256d PixelLanes(const std::uint8_t* p) {
  std::int32_t bytes;
  std::memcpy(&bytes, p, 4);
  return _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(bytes)));
}
// The same from three byte loads, for the pixel just written: a load
// spanning its three byte stores would wait for them to reach the cache.
__attribute__((target("avx"))) inline __m256d JustWrittenPixelLanes(const std::uint8_t* p) {
  return _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(p[0] | p[1] << 8 | p[2] << 16)));
}

// The float sums of the three channels at once, one lane each: a tap widens
// the bytes, multiplies by the weight in double precision (exact, AddTap's
// product), adds and rounds to float, lane by lane as AddTap does; the
// truncating conversion and the saturating packs are Trunc and the limit to
// 0..255 for sums that SumsStayInRange keeps small. The box's pixels all
// have a next pixel on the same row (the filter area ends a column early).
__attribute__((target("avx"))) void FilterFloatBlockAvx(const PixelBlock& b, const PreparedKernel& k, int lift) {
  __m256d w[9];
  for (int i = 0; i < 9; ++i) w[i] = _mm256_set1_pd(k.k[i]);
  FilterPixels(
      b, k, lift, [&w](const ScreenBox& box) __attribute__((target("avx"))) {
        const std::uint8_t *above = box.row[0], *row = box.row[1], *below = box.row[2];
        const __m256d taps[9] = {PixelLanes(above - 3),          PixelLanes(above), PixelLanes(above + 3),
                                 JustWrittenPixelLanes(row - 3), PixelLanes(row),   PixelLanes(row + 3),
                                 PixelLanes(below - 3),          PixelLanes(below), PixelLanes(below + 3)};
        __m128 sum = _mm_setzero_ps();
#pragma GCC unroll 9
        for (int i = 0; i < 9; ++i)
          sum = _mm256_cvtpd_ps(_mm256_add_pd(_mm256_cvtps_pd(sum), _mm256_mul_pd(taps[i], w[i])));
        const __m128i whole = _mm_cvttps_epi32(sum);
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(whole, whole), _mm_setzero_si128());
        const std::uint32_t bgr = static_cast<std::uint32_t>(_mm_cvtsi128_si32(bytes));
        return Rgb16{static_cast<std::int16_t>((bgr >> 16) & 0xFF), static_cast<std::int16_t>((bgr >> 8) & 0xFF),
                     static_cast<std::int16_t>(bgr & 0xFF)};
      });
}

// The bytes B, G, R of a pixel and the B of the next one as four floats
// (exact: bytes are small integers).
__attribute__((target("avx2,fma"))) inline __m128 PixelFloats(const std::uint8_t* p) {
  std::int32_t bytes;
  std::memcpy(&bytes, p, 4);
  return _mm_cvtepi32_ps(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(bytes)));
}

// The float sums of FilterFloatBlockAvx with each tap as one fused
// multiply-add in float lanes, for kernels where SingleRoundingIsExact shows
// the two give the same sums. What exactness leaves free: the taps must add
// in kernel order from 0, each sum rounded to float (float addition does not
// reassociate), so no tap moves and no two combine; only when each tap's
// pixel is fetched may change. In row order a pixel's box holds three new
// pixels (the row above, finished three columns ahead by the group's lag)
// and, filtering in place, a fourth, the pixel to its left, written just
// before; the other five (its own, the one to its right, the row below)
// nothing earlier in the order writes, so the group takes them as floats
// before it writes anything. The left neighbour, kept in a register as the
// colour just written, enters at the fourth step: from one pixel of a row to
// the next the chain is six fused steps, the truncation and the limits, and
// the rows of a group, whose chains are independent, interleave.
__attribute__((target("avx2,fma"), flatten)) void FilterFloatBlockFma(const PixelBlock& b, const PreparedKernel& k,
                                                                      int lift) {
  constexpr int kRows = 8;
  __m128 w[9];
  for (int i = 0; i < 9; ++i) w[i] = _mm_set1_ps(k.k[i]);
  Canvas& canvas = b.m.canvas;
  const int readBuffer = b.m.Draw.ctx.ReadBuffer, writeBuffer = b.m.Draw.ctx.WriteBuffer;
  const bool inPlace = readBuffer == writeBuffer;
  const int fw = canvas.CanvasWidth - 1, fh = canvas.CanvasHeight - 1;
  // Rows are evenly spaced in a buffer; down steps from a row to the next.
  const std::uint8_t* row0 = fh >= 2 ? canvas.PixelRow(readBuffer, 0) : nullptr;
  const std::ptrdiff_t down = row0 ? canvas.PixelRow(readBuffer, 1) - row0 : 0;
  // Rows top .. top + kRows of columns x0 - 1 .. x1 + 1, four floats a pixel.
  const int columns = std::max(b.x1 - b.x0 + 3, 0), rowFloats = 4 * columns;
  std::uint8_t* const target0 = row0 ? canvas.MutablePixelRow(writeBuffer, 0) : nullptr;
  const std::ptrdiff_t targetDown = target0 ? canvas.MutablePixelRow(writeBuffer, 1) - target0 : 0;
  // Left unset: a group converts each row before its pixels read it (a span
  // of one row, a filled shape's, needs two rows).
  const int groupRows = std::clamp(b.y1 - b.y0 + 1, 0, kRows);
  const std::unique_ptr<float[]> foundRows(row0 ? new float[static_cast<std::size_t>(rowFloats) * (groupRows + 1)]
                                                : nullptr);
  float* const found = foundRows.get();
  // Per row of the group: the colour just written, where the row above and
  // the row to write begin, and the row's own floats at column x0.
  __m128 written[kRows];
  const std::uint8_t* aboveRow[kRows];
  const float* foundRow[kRows];
  std::uint8_t* targetRow[kRows];
  int top = 0;
  const __m128i liftLanes = _mm_set1_epi32(lift), channelMax = _mm_set1_epi32(255);
  const auto write = [&](int x, int y, __m128i colour) __attribute__((target("avx2,fma"))) {
    written[y - top] = _mm_cvtepi32_ps(colour);
    canvas.WritePixel(writeBuffer, x, y, static_cast<std::uint8_t>(_mm_extract_epi32(colour, 2)),
                      static_cast<std::uint8_t>(_mm_extract_epi32(colour, 1)),
                      static_cast<std::uint8_t>(_mm_cvtsi128_si32(colour)));
  };
  const auto filter = [&](int x, int y) __attribute__((target("avx2,fma"))) {
    const bool interior = row0 && static_cast<unsigned>(x - 1) < static_cast<unsigned>(fw - 2) &&
                          static_cast<unsigned>(y - 1) < static_cast<unsigned>(fh - 2);
    if (!interior) {
      const Rgb16 f = FilterScreenChecked(canvas, readBuffer, x, y, k.k);
      write(x, y, _mm_min_epi32(_mm_add_epi32(_mm_setr_epi32(f.b, f.g, f.r, 0), liftLanes), channelMax));
      return;
    }
    const std::uint8_t* above = aboveRow[y - top] + 3 * x;
    const float* own = foundRow[y - top] + 4 * (x - b.x0);
    const float* below = own + rowFloats;
    const __m128 left = inPlace && x > b.x0 ? written[y - top] : _mm_loadu_ps(own - 4);
    __m128 sum = _mm_fmadd_ps(PixelFloats(above - 3), w[0], _mm_setzero_ps());
    sum = _mm_fmadd_ps(PixelFloats(above), w[1], sum);
    sum = _mm_fmadd_ps(PixelFloats(above + 3), w[2], sum);
    sum = _mm_fmadd_ps(left, w[3], sum);
    sum = _mm_fmadd_ps(_mm_loadu_ps(own), w[4], sum);
    sum = _mm_fmadd_ps(_mm_loadu_ps(own + 4), w[5], sum);
    sum = _mm_fmadd_ps(_mm_loadu_ps(below - 4), w[6], sum);
    sum = _mm_fmadd_ps(_mm_loadu_ps(below), w[7], sum);
    sum = _mm_fmadd_ps(_mm_loadu_ps(below + 4), w[8], sum);
    // Trunc, then the limit to 0..255 (SumsStayInRange keeps the sums
    // within the truncating conversion's range).
    const __m128i f = _mm_min_epi32(_mm_max_epi32(_mm_cvttps_epi32(sum), _mm_setzero_si128()), channelMax);
    const __m128i colour = _mm_min_epi32(_mm_add_epi32(f, liftLanes), channelMax);
    if (!target0) {
      write(x, y, colour);
      return;
    }
    written[y - top] = _mm_cvtepi32_ps(colour);
    std::uint8_t* to = targetRow[y - top] + 3 * x;
    const std::uint32_t bgr = static_cast<std::uint32_t>(
        _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(colour, colour), _mm_setzero_si128())));
    // One four-byte store when the byte past the pixel, the next one's blue,
    // is the next interior pixel's, which reads its old colour from the
    // group's floats and is written next in its row; until then the row
    // below reads no further than two columns back.
    if (x < b.x1 && x + 1 < fw - 1) {
      std::memcpy(to, &bgr, 4);
    } else {
      const std::uint16_t bg = static_cast<std::uint16_t>(bgr);
      std::memcpy(to, &bg, 2);
      to[2] = static_cast<std::uint8_t>(bgr >> 16);
    }
  };
  ForEachPixelInRowOrder<kRows>(
      b, [&](int x, int y) VM_ALWAYS_INLINE { filter(x, y); },
      [&](int groupTop, int rows) {
        top = groupTop;
        if (!row0) return;
        for (int r = 0; r < rows; ++r) {
          aboveRow[r] = top + r >= 1 ? row0 + (top + r - 1) * down : nullptr;
          foundRow[r] = found + r * rowFloats + 4;
          targetRow[r] = target0 ? target0 + (top + r) * targetDown : nullptr;
        }
        // The rows the group's interior pixels read old: its own and the one
        // below, where they exist, up to the last column a box reaches
        // (which has a next pixel, the fourth lane's byte, never used).
        const int xa = std::max(b.x0 - 1, 0), xb = std::min(b.x1 + 1, fw - 1);
        for (int r = 0; r <= rows && top + r < fh; ++r) {
          const std::uint8_t* src = row0 + (top + r) * down;
          float* dst = found + r * rowFloats + 4 * (xa - b.x0 + 1);
#pragma GCC unroll 4
          for (int x = xa; x <= xb; ++x, dst += 4) _mm_storeu_ps(dst, PixelFloats(src + 3 * x));
        }
      });
}

// Whether every tap of the kernel's float sum, AddTap's double sum rounded
// to float, equals one fused multiply-add in float: both round the exact
// s + v * w once to float when the double sum is exact. It is: every
// product v * w (v = 0..255) is a whole multiple of the smallest float step
// g of the nonzero weights, so every partial sum is too (rounding a multiple
// of g to float keeps it one); the partial sums stay within 255 times the
// weights' magnitudes (and a little for the rounding), and a multiple of g
// below 2^53 g is a double. So the sum in double rounds nothing when
// 255 * sum |w| (with room) < 2^53 g. Kernels of weights within a factor of
// about 2^17 of each other pass (every blur amount, every whole kernel);
// the others keep the double sums. Zeros of either sign give the same sums
// in both, and a zero sign never reaches a colour (Trunc(-0) is 0).
bool SingleRoundingIsExact(const FilterKernel& k) {
  double step = std::numeric_limits<double>::infinity(), total = 0.0;
  for (const float w : k) {
    if (w == 0.0f) continue;
    int e = 0;
    std::frexp(static_cast<double>(w), &e);  // |w| = f * 2^e, 1/2 <= f < 1: its float step is 2^(e - 24)
    step = std::min(step, std::ldexp(1.0, std::max(e - 24, -149)));
    total += std::fabs(static_cast<double>(w));
  }
  return total * 255.0 * (1.0 + 0x1p-16) < 0x1p53 * step;
}

#endif

}  // namespace

FilterLanes BestFilterLanes() {
#if defined(__x86_64__)
  static const FilterLanes best = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") ? FilterLanes::Fma
                                  : __builtin_cpu_supports("avx")                                 ? FilterLanes::Avx
                                                                                                  : FilterLanes::Scalar;
  return best;
#else
  return FilterLanes::Scalar;
#endif
}

bool FilterBlock(const PixelBlock& b, const PreparedKernel& k, int lift, [[maybe_unused]] FilterLanes lanes) {
  if (!k.whole && !SumsStayInRange(k.k)) return false;
#if defined(__x86_64__)
  // A whole kernel's sums are exact integers in floats too.
  if (lanes == FilterLanes::Fma && SingleRoundingIsExact(k.k)) {
    FilterFloatBlockFma(b, k, lift);
    return true;
  }
#endif
  if (k.whole) {
    FilterPixels(b, k, lift, [&k](const ScreenBox& box) { return FilterBoxWhole(box, k.w); });
    return true;
  }
#if defined(__x86_64__)
  if (lanes != FilterLanes::Scalar) {
    FilterFloatBlockAvx(b, k, lift);
    return true;
  }
#endif
  const TapProducts products(k.k);
  FilterPixels(b, k, lift, [&products](const ScreenBox& box) { return products.Filter(box); });
  return true;
}

bool InsideFilterArea(const Canvas& canvas, int x, int y) {
  return x >= 0 && y >= 0 && x < canvas.CanvasWidth - 1 && y < canvas.CanvasHeight - 1;
}

Rgb16 FilterScreenChecked(const Canvas& canvas, int readBuffer, int x, int y, const FilterKernel& k) {
  float sumR = 0.0f, sumG = 0.0f, sumB = 0.0f;
  for (int i = 0; i < 9; ++i) {
    const int px = x + kKernelOrder[i].dx, py = y + kKernelOrder[i].dy;
    if (!InsideFilterArea(canvas, px, py)) continue;
    const RGB s = canvas.ReadPixel(readBuffer, px, py);
    sumR = AddTap(sumR, s.r, k[i]);
    sumG = AddTap(sumG, s.g, k[i]);
    sumB = AddTap(sumB, s.b, k[i]);
  }
  return FilterColour(sumR, sumG, sumB);
}

Rgb16 FilterScreen(const Canvas& canvas, int readBuffer, int x, int y, const PreparedKernel& k) {
  ScreenBox box;
  if (!BoxWithin(canvas, readBuffer, x, y, canvas.CanvasWidth - 1, canvas.CanvasHeight - 1, box))
    return FilterScreenChecked(canvas, readBuffer, x, y, k.k);
  return k.whole ? FilterBoxWhole(box, k.w) : FilterBoxFloat(box, k.k);
}

}  // namespace vm
