#include "effects/filter_screen.h"

#include "canvas/canvas.h"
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

}  // namespace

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
