/*
 * Sends points, lines and spans to the effect pipeline one pixel at a time, and computes highlight
 * ramp colours. Lines go through the pen, so its width thickens them, while spans bypass it.
 * Positions are plain ints until Plot wraps them to 16 bits.
 */
#include "draw/primitives.h"

#include <cstdlib>

#include "effects/pipeline.h"
#include "engine/module.h"

namespace vm {
namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

void Plot(Module& m, int x, int y, const PlotArgs& a) {
  PlotWorkingPixel(m, Wrap16(x), Wrap16(y), a.r, a.g, a.b, a.alpha, a.level, a.prevResult);
}

}  // namespace

void PlotPenPoint(Module& m, int x, int y, const PlotArgs& a) {
  const int width = m.Draw.ctx.PenWidth;
  if (width < 2) {
    Plot(m, x, y, a);
    return;
  }
  // Both bounds are inclusive, so width 2 covers 3 x 3 pixels.
  for (int py = y; py <= y + width; ++py)
    for (int px = x; px <= x + width; ++px) Plot(m, px, py, a);
}

void DrawPenLine(Module& m, int x1, int y1, int x2, int y2, const PlotArgs& a) {
  const int dx = x2 - x1, dy = y2 - y1;
  const int sx = Sign(dx), sy = Sign(dy);
  const int ax = std::abs(dx), ay = std::abs(dy);
  int e = 0, x = x1, y = y1;
  if (ax >= ay) {
    for (int n = 0; n <= ax; ++n) {
      PlotPenPoint(m, x, y, a);
      e += ay;
      // For (0,0)-(4,2), e reaches 4 after the second point, giving (0,0) (1,0) (2,1) (3,1) (4,2).
      // Equal ends plot one point.
      if (e >= ax) {
        e -= ax;
        y += sy;
      }
      x += sx;
    }
  } else {
    for (int n = 0; n <= ay; ++n) {
      PlotPenPoint(m, x, y, a);
      e += ax;
      if (e >= ay) {
        e -= ay;
        x += sx;
      }
      y += sy;
    }
  }
}

void DrawSpan(Module& m, int xa, int xb, int y, const PlotArgs& a) {
  for (int x = std::min(xa, xb); x <= std::max(xa, xb); ++x) Plot(m, x, y, a);
}

Rgb16 BlendToHighlight(int r, int g, int b, Colour highlight, int steps, int step, int mode) {
  const int hr = highlight & 0xFF, hg = (highlight >> 8) & 0xFF, hb = (highlight >> 16) & 0xFF;
  if (mode == 1) {
    const int half = steps / 2;
    if (step <= half) {
      mode = 0;
      steps = half;
    } else {
      mode = 2;
      steps = half;
      // With 10 steps, half is 5: step 5 reaches the highlight, step 6 restarts there as 0, and
      // step 10 is 4/5 of the way back.
      step = step - half - 1;
    }
  }
  // Comes after the halving, because one step in mode 1 halves to 0.
  if (steps == 0) steps = 1;
  // f is a 32-bit float; step * f is formed in double precision, then truncated.
  auto ramp = [&](int from, int to) {
    const float f = static_cast<float>(to - from) / static_cast<float>(steps);
    return Wrap16(from + Trunc(static_cast<double>(step) * f));
  };
  if (mode == 2) return {ramp(hr, r), ramp(hg, g), ramp(hb, b)};
  return {ramp(r, hr), ramp(g, hg), ramp(b, hb)};
}

}  // namespace vm
