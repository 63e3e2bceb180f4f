#pragma once
// The pen primitives shared by the draw types and the replot of the effect
// levels. The
// pixel-producing ones hand every pixel to the pipeline with the trailing
// arguments they were given (draw types pass alpha 0, level 1, result 0.0).
// Coordinates are signed 16-bit: arguments are reduced to 16 bits on entry and
// the pen and line arithmetic wraps as 16-bit integers do.

#include <cstdint>

#include "effects/numeric_helpers.h"
#include "raster/pen_line.h"
#include "model/records.h"

namespace vm {

struct Module;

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

// The line from the first end to the second, every point a pen point. The
// error term starts at 0, so the minor axis moves late: (0,0)-(4,1) is
// (0,0) (1,0) (2,0) (3,0) (4,1).
void DrawPenLine(Module& m, int x1, int y1, int x2, int y2, const PlotArgs& a);

// Every x from min(xa, xb) to max(xa, xb) on row y, single pixels.
void DrawSpan(Module& m, int xa, int xb, int y, const PlotArgs& a);

}  // namespace vm
