#include "effects/pen_plotting.h"

#include <algorithm>
#include <cstdlib>

#include "effects/block_plotting.h"
#include "effects/cycle_work.h"
#include "effects/pipeline.h"
#include "state/module.h"

namespace vm {
namespace {

// A pixel from a draw type (level 1, opaque) of a factory with no level in
// use, no level-1 destination and no detail trace passes the pipeline
// untouched and is only written. Such pixels are written straight to the
// canvas, clipped to it: the canvas comes out the same, and plain shapes far
// outside the canvas cost nothing.
bool WritesStraight(const TDrawContext& ctx, const PlotArgs& a) {
  return a.level == 1 && a.alpha <= 0 && ctx.LevelCount == 0 && ctx.LevelObjectType[0] == 0 && ctx.DetailTraceOn == 0;
}

void Write(Module& m, int x, int y, const PlotArgs& a) {
  m.canvas.WritePixel(m.Draw.ctx.WriteBuffer, x, y, static_cast<std::uint8_t>(a.r), static_cast<std::uint8_t>(a.g),
                      static_cast<std::uint8_t>(a.b));
}

void Plot(Module& m, int x, int y, const PlotArgs& a) {
  if (WritesStraight(m.Draw.ctx, a))
    Write(m, x, y, a);
  else
    PlotWorkingPixel(m, Wrap16(x), Wrap16(y), a.r, a.g, a.b, a.alpha, a.level, a.prevResult);
}

// The inclusive range lo..hi cut to 0..size - 1 (empty when lo > hi).
struct Range {
  int lo, hi;
  Range Clip(int size) const { return {std::max(lo, 0), std::min(hi, size - 1)}; }
};

// Straight writes of the rectangle xs by ys, clipped to the canvas. These
// writes pass no level call, so a huge pen checks the cycle's deadline itself,
// once per row.
void WriteBlock(Module& m, Range xs, Range ys, const PlotArgs& a) {
  xs = xs.Clip(m.canvas.CanvasWidth);
  ys = ys.Clip(m.canvas.CanvasHeight);
  for (int y = ys.lo; y <= ys.hi; ++y) {
    m.Cancel.ThrowIfAbandoned();
    for (int x = xs.lo; x <= xs.hi; ++x) Write(m, x, y, a);
  }
}

}  // namespace

// Every pen point counts as work, also one written straight or clipped away:
// the lines of a shape far off the canvas then still reach a check.
void PlotPenPoint(Module& m, int x, int y, const PlotArgs& a) {
  CountCycleWork(m);
  const std::int16_t x0 = Wrap16(x), y0 = Wrap16(y);
  const std::int16_t width = m.Draw.ctx.PenWidth;
  if (width < 2) {
    Plot(m, x0, y0, a);
    return;
  }
  // The far edge is a 16-bit sum: a square that would cross +32767 is empty.
  const std::int16_t xEnd = Wrap16(x0 + width), yEnd = Wrap16(y0 + width);
  if (WritesStraight(m.Draw.ctx, a)) {
    WriteBlock(m, {x0, xEnd}, {y0, yEnd}, a);
    return;
  }
  if (PlotBlockAtLevelOne(m, x0, xEnd, y0, yEnd, a)) return;
  for (int py = y0; py <= yEnd; ++py)
    PlotWorkingSpan(m, x0, xEnd, Wrap16(py), a.r, a.g, a.b, a.alpha, a.level, a.prevResult);
}

void DrawPenLine(Module& m, int x1, int y1, int x2, int y2, const PlotArgs& a) {
  WalkPenLine(x1, y1, x2, y2, [&](int, std::int16_t x, std::int16_t y) { PlotPenPoint(m, x, y, a); });
}

void DrawSpan(Module& m, int xa, int xb, int y, const PlotArgs& a) {
  const std::int16_t a16 = Wrap16(xa), b16 = Wrap16(xb), y16 = Wrap16(y);
  const Range xs{std::min(a16, b16), std::max(a16, b16)};
  if (WritesStraight(m.Draw.ctx, a)) {
    WriteBlock(m, xs, {y16, y16}, a);
    return;
  }
  if (PlotBlockAtLevelOne(m, xs.lo, xs.hi, y16, y16, a)) return;
  PlotWorkingSpan(m, xs.lo, xs.hi, y16, a.r, a.g, a.b, a.alpha, a.level, a.prevResult);
}

}  // namespace vm
