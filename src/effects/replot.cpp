// The "Plot Type" replot: a working pixel moved from its old position to a
// new one re-enters the pipeline at the next level as a single point, as pen
// lines from the old position, or as fade lines that grow transparent toward
// their far end. Coordinates are 16-bit and wrap.

#include <algorithm>
#include <cstdlib>

#include "effects/pen_plotting.h"
#include "effects/modifiers_destinations.h"
#include "state/module.h"

namespace vm {
namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

struct Point {
  int x, y;
};

// The changed area grows by the rectangle spanned by the two ends, plus one pixel.
void ExtendAroundLine(Module& m, Point a, Point b) {
  m.canvas.ExtendChangedArea(Wrap16(std::min(a.x, b.x) - 1), Wrap16(std::min(a.y, b.y) - 1),
                             Wrap16(std::max(a.x, b.x) + 1), Wrap16(std::max(a.y, b.y) + 1));
}

// The far ends of the lines of plot types 1-5 (and, faded, 6-10): always the
// new point n, then the new point mirrored through the old one (m) in both
// axes or in one of them.
int LineEnds(int pattern, Point n, Point mirrored, Point (&ends)[4]) {
  switch (pattern) {
    case 0:  // "Line"
      ends[0] = n;
      return 1;
    case 1:  // "MidLine"
      ends[0] = n;
      ends[1] = mirrored;
      return 2;
    case 2:  // "Horz Line"
      ends[0] = n;
      ends[1] = {mirrored.x, n.y};
      return 2;
    case 3:  // "Vert Line"
      ends[0] = n;
      ends[1] = {n.x, mirrored.y};
      return 2;
    default:  // "Horz/Vert Line"
      ends[0] = n;
      ends[1] = {mirrored.x, n.y};
      ends[2] = {n.x, mirrored.y};
      ends[3] = mirrored;
      return 4;
  }
}

void PlotPoint(Module& m, Point p, const PlotArgs& a) {
  PlotWorkingPixel(m, Wrap16(p.x), Wrap16(p.y), a.r, a.g, a.b, a.alpha, a.level, a.prevResult);
  ExtendAroundPixel(m, p.x, p.y);
}

}  // namespace

void ReplotWorkingPixel(Module& m, std::int16_t oldX, std::int16_t oldY, std::int16_t newX, std::int16_t newY,
                        std::int16_t r, std::int16_t g, std::int16_t b, std::int16_t alpha, int level, int plotType,
                        float F) {
  const PlotArgs args{r, g, b, alpha, level + 1, F};
  const Point from{oldX, oldY}, to{newX, newY};
  if (plotType == 0) {  // "Move"
    PlotPoint(m, to, args);
    return;
  }
  if (plotType == 11) {  // "Copy"
    PlotPoint(m, from, args);
    PlotPoint(m, to, args);
    return;
  }
  if (plotType < 1 || plotType > 10) return;  // no such plot type: nothing is plotted
  const Point mirrored{Wrap16(2 * oldX - newX), Wrap16(2 * oldY - newY)};
  Point ends[4];
  const int count = LineEnds((plotType - 1) % 5, to, mirrored, ends);
  const bool fade = plotType >= 6;
  for (int k = 0; k < count; ++k) {
    const Point e = ends[k];
    if (fade)
      PlotFadeLine(m, oldX, oldY, Wrap16(e.x), Wrap16(e.y), r, g, b, alpha, level, F);
    else
      DrawPenLine(m, oldX, oldY, e.x, e.y, args);
    ExtendAroundLine(m, from, e);
  }
}

void PlotFadeLine(Module& m, std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::int16_t r,
                  std::int16_t g, std::int16_t b, std::int16_t alpha, int level, float F) {
  const int dx = Wrap16(x1 - x0), dy = Wrap16(y1 - y0);
  const int ax = std::abs(dx), ay = std::abs(dy);
  const int sx = Sign(dx), sy = Sign(dy);
  const int steps = std::max(ax, ay);
  // 255 / n as a 32-bit float; n is 1 for a line of length 0.
  const float step = static_cast<float>(255.0 / (steps == 0 ? 1 : steps));
  const bool yMajor = ax < ay;
  const int minor = yMajor ? ax : ay;
  int x = x0, y = y0, acc = 0;
  for (int i = 0; i <= steps; ++i) {
    // Clamp4 of the colour and a = trunc(i x step) + alpha.
    const std::int16_t a = ClampChannel(static_cast<std::int64_t>(Trunc(i * static_cast<double>(step))) + alpha);
    Clamp3(r, g, b);
    PlotWorkingPixel(m, Wrap16(x), Wrap16(y), r, g, b, a, level + 1, F);
    ExtendAroundPixel(m, x, y);
    acc += minor;
    if (yMajor) {
      if (acc >= ay) {
        acc -= ay;
        x += sx;
      }
      y += sy;
    } else {
      if (acc >= ax) {
        acc -= ax;
        y += sy;
      }
      x += sx;
    }
  }
}

}  // namespace vm
