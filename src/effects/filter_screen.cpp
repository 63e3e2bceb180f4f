#include "effects/filter_screen.h"

#include <bit>
#include <cmath>
#include <cstdint>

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
        if (std::bit_cast<std::uint32_t>(k[j]) == std::bit_cast<std::uint32_t>(k[i])) tap_[i] = tap_[j];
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
  Rgb16 Filter(const ScreenBox& box) const { return FilterColour(Sum(box, 2), Sum(box, 1), Sum(box, 0)); }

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

// FilterScreen's choice of reads and sums for the pixels of a block, with
// the float sums through TapProducts; lift as for FilterBlock.
template <class InteriorFilter>
void FilterPixels(const PixelBlock& b, const PreparedKernel& k, int lift, const InteriorFilter& interior) {
  Canvas& canvas = b.m.canvas;
  const int readBuffer = b.m.Draw.ctx.ReadBuffer, writeBuffer = b.m.Draw.ctx.WriteBuffer;
  const int w = canvas.CanvasWidth - 1, h = canvas.CanvasHeight - 1;
  ForEachPixelInRowOrder(b, [&](int x, int y) {
    ScreenBox box;
    const Rgb16 f = BoxWithin(canvas, readBuffer, x, y, w, h, box) ? interior(box)
                                                                   : FilterScreenChecked(canvas, readBuffer, x, y, k.k);
    canvas.WritePixel(writeBuffer, x, y, static_cast<std::uint8_t>(std::min(f.r + lift, 255)),
                      static_cast<std::uint8_t>(std::min(f.g + lift, 255)),
                      static_cast<std::uint8_t>(std::min(f.b + lift, 255)));
  });
}

}  // namespace

bool FilterBlock(const PixelBlock& b, const PreparedKernel& k, int lift) {
  if (k.whole) {
    FilterPixels(b, k, lift, [&k](const ScreenBox& box) { return FilterBoxWhole(box, k.w); });
    return true;
  }
  if (!SumsStayInRange(k.k)) return false;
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
