// The eight plain shapes ("Dot" to "Filled Circle", DrawMode 1-8). Outlines
// draw with the pen (its width is DrawStrength1, set by the round); fills use
// single-pixel spans. "Circle" and "Filled Circle" are the ellipses of the
// square box the round makes for them.

#include <cstdint>
#include <cstdlib>

#include "draw/draw_types.h"
#include "effects/block_plotting.h"
#include "effects/pen_plotting.h"
#include "effects/pipeline.h"
#include "state/module.h"

namespace vm {
namespace {

PlotArgs RoundColour(const DrawCall& c) { return PlotArgs{c.r, c.g, c.b}; }

void DrawDot(DrawCall& c) { PlotWorkingPixel(c.m, c.x1, c.y1, c.r, c.g, c.b, 0, 1, 0.0f); }

void DrawLine(DrawCall& c) { DrawPenLine(c.m, c.x1, c.y1, c.x2, c.y2, RoundColour(c)); }

// Top, right, bottom, left; the corners are drawn twice.
void DrawBox(DrawCall& c) {
  const PlotArgs a = RoundColour(c);
  DrawPenLine(c.m, c.x1, c.y1, c.x2, c.y1, a);
  DrawPenLine(c.m, c.x2, c.y1, c.x2, c.y2, a);
  DrawPenLine(c.m, c.x2, c.y2, c.x1, c.y2, a);
  DrawPenLine(c.m, c.x1, c.y2, c.x1, c.y1, a);
}

void DrawFilledBox(DrawCall& c) {
  const PlotArgs a = RoundColour(c);
  const int left = Min(c.x1, c.x2), right = Max(c.x1, c.x2);
  const int top = Min(c.y1, c.y2), bottom = Max(c.y1, c.y2);
  if (PlotBlockAtLevelOne(c.m, left, right, top, bottom, a)) return;
  for (int y = top; y <= bottom; ++y) {
    c.m.Cancel.ThrowIfAbandoned();
    DrawSpan(c.m, left, right, y, a);
  }
}

// The midpoint ellipse in 32-bit integer arithmetic that wraps as 32-bit
// integers do (2 * a2 * ry leaves 32 bits for radii above
// about 1290). The half sizes are |x2 - x1| div 2 and |y2 - y1| div 2, so with
// an odd width or height the shape ends one pixel short of the far edge.
struct Ellipse {
  std::int32_t rx, ry, cx, cy, a2, b2;

  // An ellipse ends each region within rx + 1 or ry + 1 steps (at most 32768);
  // the bound only stops a region whose terms have wrapped.
  static constexpr int kMaxRegionSteps = 65538;

  static Ellipse Of(const DrawCall& c) {
    Ellipse e{};
    e.rx = std::abs(c.x2 - c.x1) / 2;
    e.ry = std::abs(c.y2 - c.y1) / 2;
    e.cx = Min(c.x1, c.x2) + e.rx;
    e.cy = Min(c.y1, c.y2) + e.ry;
    e.a2 = e.rx * e.rx;
    e.b2 = e.ry * e.ry;
    return e;
  }
  bool Empty() const { return rx == 0 || ry == 0; }

  // First region (x advances), from the top and bottom of the vertical axis.
  template <typename Visit>
  void FirstRegion(Visit visit) const {
    std::int32_t x = 0, y = ry, px = 0;
    std::int32_t py = Wrap32(std::int64_t{2} * a2 * ry);
    std::int32_t p = Wrap32(std::int64_t{a2 / 4} - std::int64_t{a2} * ry);
    for (int n = 0; n < kMaxRegionSteps; ++n) {
      p = Wrap32(std::int64_t{p} + px + b2);
      if (p >= 0) {
        py = Wrap32(std::int64_t{py} - std::int64_t{2} * a2);
        p = Wrap32(std::int64_t{p} - py);
        --y;
      }
      px = Wrap32(std::int64_t{px} + std::int64_t{2} * b2);
      ++x;
      if (px >= py) return;
      visit(x, y);
    }
  }

  // Second region (y advances), started afresh from the ends of the horizontal axis.
  template <typename Visit>
  void SecondRegion(Visit visit) const {
    std::int32_t x = rx, y = 0, py = 0;
    std::int32_t px = Wrap32(std::int64_t{2} * b2 * rx);
    std::int32_t p = Wrap32(std::int64_t{b2 / 4} - std::int64_t{b2} * rx);
    for (int n = 0; n < kMaxRegionSteps; ++n) {
      p = Wrap32(std::int64_t{p} + py + a2);
      if (p >= 0) {
        px = Wrap32(std::int64_t{px} - std::int64_t{2} * b2);
        p = Wrap32(std::int64_t{p} - px);
        --x;
      }
      py = Wrap32(std::int64_t{py} + std::int64_t{2} * a2);
      ++y;
      if (py > px) return;
      visit(x, y);
    }
  }
};

// The two regions are computed independently, so points near 45 degrees may
// be plotted twice; each plot goes through the pipeline.
void DrawEllipseOutline(DrawCall& c) {
  const Ellipse e = Ellipse::Of(c);
  if (e.Empty()) return;
  const PlotArgs a = RoundColour(c);
  auto fourPoints = [&](int x, int y) {
    PlotPenPoint(c.m, e.cx + x, e.cy - y, a);
    PlotPenPoint(c.m, e.cx - x, e.cy - y, a);
    PlotPenPoint(c.m, e.cx + x, e.cy + y, a);
    PlotPenPoint(c.m, e.cx - x, e.cy + y, a);
  };
  PlotPenPoint(c.m, e.cx, e.cy + e.ry, a);
  PlotPenPoint(c.m, e.cx, e.cy - e.ry, a);
  e.FirstRegion(fourPoints);
  PlotPenPoint(c.m, e.cx + e.rx, e.cy, a);
  PlotPenPoint(c.m, e.cx - e.rx, e.cy, a);
  e.SecondRegion(fourPoints);
}

// The axes are drawn with the pen, everything else with single-pixel spans,
// many of them more than once.
void DrawFilledEllipse(DrawCall& c) {
  const Ellipse e = Ellipse::Of(c);
  if (e.Empty()) return;
  const PlotArgs a = RoundColour(c);
  auto twoSpans = [&](int x, int y) {
    DrawSpan(c.m, e.cx - x, e.cx + x, e.cy - y, a);
    DrawSpan(c.m, e.cx - x, e.cx + x, e.cy + y, a);
  };
  DrawPenLine(c.m, e.cx, e.cy - e.ry, e.cx, e.cy + e.ry, a);
  e.FirstRegion(twoSpans);
  DrawPenLine(c.m, e.cx - e.rx, e.cy, e.cx + e.rx, e.cy, a);
  e.SecondRegion(twoSpans);
}

}  // namespace

void RegisterShapeDrawTypes(DrawTypeTable& t) {
  t.Set(1, DrawDot);
  t.Set(2, DrawLine);
  t.Set(3, DrawEllipseOutline);
  t.Set(4, DrawBox);
  t.Set(5, DrawEllipseOutline);
  t.Set(6, DrawFilledEllipse);
  t.Set(7, DrawFilledBox);
  t.Set(8, DrawFilledEllipse);
}

}  // namespace vm
