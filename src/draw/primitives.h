#pragma once
// Drawing primitives shared by the draw types and the effect pipeline. The
// pixel-producing ones hand every pixel to the pipeline with the trailing
// arguments they were given (draw types pass alpha 0, level 1, result 0.0).
// Coordinates are signed 16-bit: arguments are reduced to 16 bits on entry and
// the pen and line arithmetic wraps as 16-bit integers do.

#include <cstdint>

#include "effects/numeric_helpers.h"
#include "model/records.h"

namespace vm {

class Module;

struct PlotArgs {
  std::int16_t r = 0, g = 0, b = 0;
  std::int16_t alpha = 0;
  int level = 1;
  float prevResult = 0.0f;
};

// A single pixel for a pen narrower than 2; otherwise the square
// x..x+PenWidth by y..y+PenWidth (its top-left corner at the point), rows top
// to bottom, each left to right.
void PlotPenPoint(Module& m, int x, int y, const PlotArgs& a);

// Visits the points of the line from (x1, y1) to (x2, y2) in order, calling
// point(k, x, y) for the k-th: Bresenham with the error starting at 0, so the
// minor axis moves late; every term is a 16-bit integer.
template <class PointFn>
void WalkPenLine(int x1, int y1, int x2, int y2, PointFn point) {
  std::int16_t x = Wrap16(x1), y = Wrap16(y1);
  const std::int16_t dx = Wrap16(x2 - x1), dy = Wrap16(y2 - y1);
  const std::int16_t sx = Wrap16((dx > 0) - (dx < 0)), sy = Wrap16((dy > 0) - (dy < 0));
  const std::int16_t ax = Abs16(dx), ay = Abs16(dy);
  const bool xMajor = ax >= ay;
  const std::int16_t major = xMajor ? ax : ay, minor = xMajor ? ay : ax;
  std::int16_t e = 0;
  for (int k = 0; k <= major; ++k) {
    point(k, x, y);
    e = Wrap16(e + minor);
    if (e >= major) {
      e = Wrap16(e - major);
      if (xMajor)
        y = Wrap16(y + sy);
      else
        x = Wrap16(x + sx);
    }
    if (xMajor)
      x = Wrap16(x + sx);
    else
      y = Wrap16(y + sy);
  }
}

// The line from the first end to the second, every point a pen point. The
// error term starts at 0, so the minor axis moves late: (0,0)-(4,1) is
// (0,0) (1,0) (2,0) (3,0) (4,1).
void DrawPenLine(Module& m, int x1, int y1, int x2, int y2, const PlotArgs& a);

// Every x from min(xa, xb) to max(xa, xb) on row y, single pixels.
void DrawSpan(Module& m, int xa, int xb, int y, const PlotArgs& a);

// One colour of the ramp between the round colour and the highlight; mode 0
// toward the highlight, 2 back from it, 1 up to the middle and back.
Rgb16 BlendToHighlight(int r, int g, int b, Colour highlight, int steps, int step, int mode);

}  // namespace vm
