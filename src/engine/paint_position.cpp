// "Paint Position": the control point walks along the stroke painted on the
// canvas, S1 pixels per step, over the recorded PaintPositions. The walk's
// place is kept in the factory (PaintIndex, PaintDistance, PaintLastX/Y), so
// both points of a factory share it.

#include <cmath>
#include <optional>

#include "state/module.h"
#include "engine/path_step.h"

namespace vm::paths {
namespace {

std::int64_t SquaredDistance(std::int32_t dx, std::int32_t dy) {
  return static_cast<std::int64_t>(dx) * dx + static_cast<std::int64_t>(dy) * dy;
}

struct SegmentWalk {
  std::optional<TPaintXY> found;  // the first pixel at least d from the start
  std::int16_t leftOver = 0;      // otherwise: d less the segment's length
};

// Visits the pixels of the Bresenham line from a to b (both ends included):
// one pixel per step along the longer axis, the error term starting at 0,
// growing by the shorter extent and, when it reaches the longer extent,
// reduced by it while the shorter coordinate steps. Stops at the first pixel
// after the start whose distance from a is at least d.
SegmentWalk WalkSegment(TPaintXY a, TPaintXY b, std::int16_t d) {
  const std::int32_t ex = b.x - a.x, ey = b.y - a.y;
  const std::int32_t sx = ex < 0 ? -1 : 1, sy = ey < 0 ? -1 : 1;
  const std::int32_t ax = std::abs(ex), ay = std::abs(ey);
  const bool xMajor = ax >= ay;
  const std::int32_t longer = xMajor ? ax : ay, shorter = xMajor ? ay : ax;
  const std::int64_t wanted = d <= 0 ? 0 : static_cast<std::int64_t>(d) * d;
  std::int32_t x = a.x, y = a.y, error = 0;
  for (std::int32_t n = 0; n < longer; ++n) {
    if (xMajor)
      x += sx;
    else
      y += sy;
    error += shorter;
    if (error >= longer) {
      error -= longer;
      if (xMajor)
        y += sy;
      else
        x += sx;
    }
    if (SquaredDistance(x - a.x, y - a.y) >= wanted) return {TPaintXY{Wrap16(x), Wrap16(y)}, 0};
  }
  if (longer == 0) return {std::nullopt, d};
  return {std::nullopt, Wrap16(d - Trunc(std::sqrt(static_cast<double>(SquaredDistance(ex, ey)))))};
}

}  // namespace

// Index and distance live in 16 bits as stored. An index below 1 (a damaged
// file, or a stroke of more than 32767 positions) counts as a used-up stroke,
// and a stroke that starts with no recorded position starts at the mouse.
void PaintPositionPath(PathStep& s) {
  Module& m = s.m;
  TFactorySettings& fs = s.f.rec().Settings;
  const std::vector<TPaintXY>& stroke = m.PaintPositions;
  const TPaintXY last{fs.PaintLastX, fs.PaintLastY};
  TPaintXY p = last;
  const std::int32_t index = fs.PaintIndex;
  if (m.StrokeStarted == 1) {
    fs.PaintIndex = 1;
    fs.PaintDistance = s.S1;
    p = stroke.empty() ? TPaintXY{m.PaintX, m.PaintY} : stroke.front();
  } else if (s.S1 == 0) {
    p = TPaintXY{m.PaintX, m.PaintY};
    if (m.PaintingActive == 0) m.SkipDraw = 1;
  } else if (index >= 1 && static_cast<std::size_t>(index) < stroke.size()) {
    const SegmentWalk walk = WalkSegment(stroke[index - 1], stroke[index], fs.PaintDistance);
    if (walk.found) {
      p = *walk.found;
      fs.PaintDistance = Wrap16(fs.PaintDistance + s.S1);
    } else {
      fs.PaintIndex = Wrap16(index + 1);
      fs.PaintDistance = walk.leftOver;
      if (s.S2 == 0) m.SkipDraw = 1;
    }
  } else if (s.S2 == 0) {
    m.SkipDraw = 1;
  }
  fs.PaintLastX = p.x;
  fs.PaintLastY = p.y;
  s.Draw(p.x, p.y);
}

}  // namespace vm::paths
