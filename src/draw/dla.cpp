#include "draw/dla.h"

#include <algorithm>

#include "draw/draw_type_support.h"
#include "effects/filter_screen.h"
#include "effects/pipeline.h"
#include "state/module.h"

namespace vm {
namespace {

// (red + green + blue) div 3 of the read buffer; black outside the canvas.
int Luminance(const DrawCall& c, int x, int y) {
  const RGB p = c.m.canvas.ReadPixel(c.ctx.ReadBuffer, x, y);
  return (p.r + p.g + p.b) / 3;
}

struct Walker {
  std::int16_t x, y;
};

// A random point of the box; with border start (S4 = 0) moved onto one of
// its four sides.
Walker StartPoint(DrawCall& c, int borderMode) {
  const int minX = std::min(c.x1, c.x2), maxX = std::max(c.x1, c.x2);
  const int minY = std::min(c.y1, c.y2), maxY = std::max(c.y1, c.y2);
  RandomGenerator& rng = c.m.Rng;
  Walker w{Wrap16(minX + rng.Random(maxX - minX)), 0};
  w.y = Wrap16(minY + rng.Random(maxY - minY));
  if (borderMode == 0) {
    switch (rng.Random(4)) {
      case 0:
        w.x = Wrap16(minX);
        break;
      case 1:
        w.x = Wrap16(maxX);
        break;
      case 2:
        w.y = Wrap16(minY);
        break;
      default:
        w.y = Wrap16(maxY);
        break;
    }
  }
  return w;
}

bool NextToAggregate(const DrawCall& c, Walker w, int threshold) {
  return std::any_of(kEightNeighbours.begin(), kEightNeighbours.end(),
                     [&](NeighbourOffset d) { return Luminance(c, w.x + d.dx, w.y + d.dy) > threshold; });
}

}  // namespace

// S1 + 1 particles, each walking at most S2 + 1 steps; a particle that starts
// on the aggregate (luminance above S3) is dropped. The walk is not confined
// to the box or the canvas.
void DrawDla(DrawCall& c) {
  const DrawParams p = ReadDrawParams(c.ctx);
  for (int particle = 0; particle <= p.s1; ++particle) {
    c.m.Cancel.ThrowIfAbandoned();
    Walker w = StartPoint(c, p.s4);
    if (Luminance(c, w.x, w.y) > p.s3) continue;
    for (int step = 0; step <= p.s2; ++step) {
      if (NextToAggregate(c, w, p.s3)) {
        PlotWorkingPixel(c.m, w.x, w.y, c.r, c.g, c.b, 0, 1, 0.0f);
        if (c.TrackChangedArea) c.m.canvas.ExtendChangedArea(w.x - 1, w.y - 1, w.x + 1, w.y + 1);
        c.EndRound = true;
        return;
      }
      // The walker looks at and moves by the automata's eight neighbours.
      const NeighbourOffset d = kEightNeighbours[c.m.Rng.Random(8)];
      w = {Wrap16(w.x + d.dx), Wrap16(w.y + d.dy)};
    }
  }
}

}  // namespace vm
