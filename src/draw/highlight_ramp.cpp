#include "draw/highlight_ramp.h"

namespace vm {

// Mode 0: c' = c + Trunc(step * f), f = (h - c) / steps as a 32-bit float.
// Mode 2: c' = h + Trunc(step * f), f = (c - h) / steps.
// Mode 1: mode 0 over the first half (steps div 2), mode 2 over the rest.
Rgb16 BlendToHighlight(int r, int g, int b, Colour highlight, int steps, int step, int mode) {
  const int hr = highlight & 0xFF, hg = (highlight >> 8) & 0xFF, hb = (highlight >> 16) & 0xFF;
  std::int16_t n = Wrap16(steps), k = Wrap16(step);
  if (mode == 1) {
    const std::int16_t half = Wrap16(n / 2);
    if (k <= half) {
      mode = 0;
    } else {
      mode = 2;
      k = Wrap16(k - half - 1);
    }
    n = half;
  }
  if (n == 0) n = 1;
  // step * f is taken in double precision, where it is exact.
  auto ramp = [n, k](int from, int to) {
    const float f = static_cast<float>(static_cast<double>(to - from) / n);
    return Wrap16(from + Trunc(static_cast<double>(k) * f));
  };
  if (mode == 2) return {ramp(hr, r), ramp(hg, g), ramp(hb, b)};
  return {ramp(r, hr), ramp(g, hg), ramp(b, hb)};
}

}  // namespace vm
