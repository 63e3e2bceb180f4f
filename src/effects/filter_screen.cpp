#include "effects/filter_screen.h"

#include "canvas/canvas.h"
#include "effects/effect_level_helpers.h"

namespace vm {

bool InsideFilterArea(const Canvas& canvas, int x, int y) {
  return x >= 0 && y >= 0 && x < canvas.CanvasWidth - 1 && y < canvas.CanvasHeight - 1;
}

Rgb16 FilterScreen(const Canvas& canvas, int readBuffer, int x, int y, const FilterKernel& k) {
  float sumR = 0.0f, sumG = 0.0f, sumB = 0.0f;
  for (int i = 0; i < 9; ++i) {
    const int px = x + kKernelOrder[i].dx, py = y + kKernelOrder[i].dy;
    if (!InsideFilterArea(canvas, px, py)) continue;
    const RGB s = canvas.ReadPixel(readBuffer, px, py);
    sumR = static_cast<float>(sumR + static_cast<double>(s.r) * k[i]);
    sumG = static_cast<float>(sumG + static_cast<double>(s.g) * k[i]);
    sumB = static_cast<float>(sumB + static_cast<double>(s.b) * k[i]);
  }
  return {ClampChannel(Trunc(sumR)), ClampChannel(Trunc(sumG)), ClampChannel(Trunc(sumB))};
}

}  // namespace vm
