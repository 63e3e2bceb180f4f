#pragma once
// Blocks of draw-type pixels through the levels at once. When a draw type
// hands a rectangle of pixels of one colour (a filled box, a pen square, a
// span of a filled shape) to a factory whose level 1 is plain with a block
// effect (effect_table.h) and whose later levels in use pass the pixel on
// untouched, the effect runs over the whole rectangle: the canvas and the
// pipeline's state come out as the pixels entering PlotWorkingPixel one by
// one, row by row, would leave them, without the pipeline's cost per pixel.
// Every other rectangle goes through the pipeline pixel by pixel, which stays
// the reference the block effects are tested against.
//
// Only draw types whose pixels of one colour come in that order (rectangles
// row by row, each row left to right) may hand them as blocks: a block effect
// reads the screen as that order leaves it. Thin lines and curves plot one
// pixel after another in the order they walk (a wide pen's squares each go
// as a block), DLA walkers wherever the walk leads, and a filled ellipse
// plots rows out of order and some more than once, so it hands each span on
// its own. The fractal, bitmap and pixel-block types plot rows in order but
// each pixel in its own colour, which a block of one colour cannot carry.

#include <algorithm>

#include "effects/pen_plotting.h"
#include "state/module.h"

namespace vm {

// The part of the rectangle on the canvas (possibly empty: x0 > x1 or
// y0 > y1), for a block effect to fill.
struct PixelBlock {
  Module& m;
  int x0, x1, y0, y1;
};

// The rectangle xLo..xHi by yLo..yHi of pixels of colour a through the
// levels as one block when the factory and a allow it (entering at level 1,
// alpha <= 0, level 1 plain with an effect whose block form takes this
// block, the later levels in use plain without effects, no detail trace,
// every pixel's level calls within the work limit). False, having changed
// nothing, otherwise.
bool PlotBlockAtLevelOne(Module& m, int xLo, int xHi, int yLo, int yHi, const PlotArgs& a);

// The pixel functions of ForEachPixelInRowOrder are inlined into it, and it
// into its caller, so the rows of a group overlap in one loop body, and a
// caller compiled for a wider instruction set (with its pixel function) keeps
// the whole loop in that set.
#define VM_ALWAYS_INLINE __attribute__((always_inline))

// Calls pixel(x, y) for every pixel of the block so that each one reads the
// screen as the row-by-row order would leave it, with the effect writing in
// place: the row below runs kLag columns behind the row above, so (x, y)
// comes after (x + 1, y - 1), which it reads new, and before (x - 1, y + 1),
// which reads it. The rows of a group interleave, so the independent work of
// kRows pixels overlaps (more rows for pixels of a longer chain). Each row checks the cycle's deadline once.
// Before a group's first pixel, startGroup(top, rows) may take what the
// group reads before it writes anything.
struct NoGroupStart {
  void operator()(int, int) const {}
};
template <int kRows = 4, class Pixel, class StartGroup = NoGroupStart>
VM_ALWAYS_INLINE inline void ForEachPixelInRowOrder(const PixelBlock& b, Pixel&& pixel, StartGroup&& startGroup = {}) {
  constexpr int kLag = 3;
  for (int top = b.y0; top <= b.y1; top += kRows) {
    const int rows = std::min(kRows, b.y1 - top + 1);
    for (int k = 0; k < rows; ++k) b.m.Cancel.ThrowIfAbandoned();
    startGroup(top, rows);
    // Step t runs pixel x0 + t - kLag * k of row top + k for each row k
    // still in the block; between the ramps every row of a full group has a
    // pixel at each step.
    const int steps = b.x1 - b.x0 + 1 + kLag * (rows - 1);
    const int fullFrom = rows == kRows ? kLag * (kRows - 1) : steps, fullTo = b.x1 - b.x0;
    for (int t = 0; t < steps; ++t) {
      if (t >= fullFrom && t <= fullTo) {
#pragma GCC unroll 8
        for (int k = 0; k < kRows; ++k) pixel(b.x0 + t - kLag * k, top + k);
        continue;
      }
      for (int k = 0; k < rows; ++k) {
        const int x = b.x0 + t - kLag * k;
        if (x >= b.x0 && x <= b.x1) pixel(x, top + k);
      }
    }
  }
}

}  // namespace vm
