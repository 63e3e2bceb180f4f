// The shaded draw types: stacked fills blending toward the highlight (Sphere,
// Pyramid), lines and boxes ramping between the round colour and the
// highlight, and the two line fades that darken by the line's extent.

#include <algorithm>

#include "draw/draw_type_support.h"
#include "draw/highlight_ramp.h"
#include "state/module.h"

namespace vm {
namespace {

constexpr int kFilledEllipse = 6;
constexpr int kFilledBox = 7;

// Blend(k, n, mode): step k of the ramp from the round colour to the chosen
// highlight (not the varied current one).
PlotArgs Blend(const DrawCall& c, int k, int n, int mode) {
  const Colour highlight = c.ctx.Colors->Hilight;
  return PlotIn(BlendToHighlight(c.r, c.g, c.b, highlight, n, k, mode));
}

// Moves both ends one pixel toward each other (or apart once they crossed).
void ShrinkSpan(int& lo, int& hi) {
  if (lo < hi) {
    lo = Wrap16(lo + 1);
    hi = Wrap16(hi - 1);
  } else {
    lo = Wrap16(lo - 1);
    hi = Wrap16(hi + 1);
  }
}

// n = |x2 - x1| div 2 fills, each one pixel smaller on every side and one
// step closer to the highlight; the outermost has the round colour.
void StackedFills(DrawCall& c, int fillType) {
  const DrawTypeFn fill = DrawTypes().fn[fillType];
  const int n = Abs16(c.x2 - c.x1) / 2;
  int a1 = c.x1, b1 = c.y1, a2 = c.x2, b2 = c.y2;
  for (int k = 0; k < n; ++k) {
    c.m.Cancel.ThrowIfAbandoned();
    const PlotArgs colour = Blend(c, k, n, 0);
    DrawCall box{c.m, c.ctx, Wrap16(a1), Wrap16(b1), Wrap16(a2), Wrap16(b2), colour.r, colour.g, colour.b};
    if (fill) fill(box);
    ShrinkSpan(a1, a2);
    ShrinkSpan(b1, b2);
  }
}

void DrawSphere(DrawCall& c) { StackedFills(c, kFilledEllipse); }
void DrawPyramid(DrawCall& c) { StackedFills(c, kFilledBox); }

// Point k of the line in Blend(k, n, mode), n the larger extent: mode 0 ramps
// toward the highlight at control point 2, mode 1 peaks in the middle.
void LineHighlight(DrawCall& c, int mode) {
  const int n = std::max(Abs16(c.x2 - c.x1), Abs16(c.y2 - c.y1));
  WalkPenLine(c.x1, c.y1, c.x2, c.y2, [&](int k, int x, int y) { PlotPenPoint(c.m, x, y, Blend(c, k, n, mode)); });
}

void DrawLineEndHighlight(DrawCall& c) { LineHighlight(c, 0); }
void DrawLineCenterHighlight(DrawCall& c) { LineHighlight(c, 1); }

// n lines across the box, one per step, marching from the side opposite the
// highlight toward it; the last column or row on the highlight side stays.
void EdgeHighlight(DrawCall& c, bool vertical, bool fromMax) {
  const int lo = vertical ? std::min(c.x1, c.x2) : std::min(c.y1, c.y2);
  const int hi = vertical ? std::max(c.x1, c.x2) : std::max(c.y1, c.y2);
  const int n = Wrap16(hi - lo);
  for (int k = 0; k < n; ++k) {
    c.m.Cancel.ThrowIfAbandoned();
    const int at = fromMax ? hi - k : lo + k;
    if (vertical)
      DrawPenLine(c.m, at, c.y1, at, c.y2, Blend(c, k, n, 0));
    else
      DrawPenLine(c.m, c.x1, at, c.x2, at, Blend(c, k, n, 0));
  }
}

void DrawHighlightRight(DrawCall& c) { EdgeHighlight(c, true, false); }
void DrawHighlightLeft(DrawCall& c) { EdgeHighlight(c, true, true); }
void DrawHighlightBottom(DrawCall& c) { EdgeHighlight(c, false, false); }
void DrawHighlightTop(DrawCall& c) { EdgeHighlight(c, false, true); }

// Nested L shapes: per step the corner (A, B) moves one pixel toward the
// highlighted corner and two pen lines run from it to the far sides x = C and
// y = D. The bottom corners draw the horizontal side first, the top ones the
// vertical side.
void CornerHighlight(DrawCall& c, bool left, bool top) {
  const int minX = std::min(c.x1, c.x2), maxX = std::max(c.x1, c.x2);
  const int minY = std::min(c.y1, c.y2), maxY = std::max(c.y1, c.y2);
  const int n = Abs16(c.x2 - c.x1);
  const int cx = left ? minX : maxX, dy = top ? minY : maxY;
  for (int k = 0; k < n; ++k) {
    c.m.Cancel.ThrowIfAbandoned();
    const int a = left ? maxX - k : minX + k;
    const int b = top ? maxY - k : minY + k;
    const PlotArgs colour = Blend(c, k, n, 0);
    if (top) {
      DrawPenLine(c.m, a, b, a, dy, colour);
      DrawPenLine(c.m, a, b, cx, b, colour);
    } else {
      DrawPenLine(c.m, a, b, cx, b, colour);
      DrawPenLine(c.m, a, b, a, dy, colour);
    }
  }
}

void DrawHighlightBottomRight(DrawCall& c) { CornerHighlight(c, false, false); }
void DrawHighlightBottomLeft(DrawCall& c) { CornerHighlight(c, true, false); }
void DrawHighlightTopRight(DrawCall& c) { CornerHighlight(c, false, true); }
void DrawHighlightTopLeft(DrawCall& c) { CornerHighlight(c, true, true); }

// Each channel of the round colour less fade, raised to 0 (no upper clamp).
// The vertical distance is scaled by the canvas width and the horizontal one
// by the height; 128.0 / W and 128.0 / H are 32-bit floats. The lines are one
// pixel wide: these types do not read DrawStrength1.
void LineFade(DrawCall& c, bool large) {
  const int w = c.m.canvas.CanvasWidth, h = c.m.canvas.CanvasHeight;
  if (w <= 0 || h <= 0) return;
  const int dv = Abs16(c.y1 - c.y2), dh = Abs16(c.x1 - c.x2);
  const float perW = 128.0f / static_cast<float>(w), perH = 128.0f / static_cast<float>(h);
  const int along = large ? dv : Wrap16(w - dv), across = large ? dh : Wrap16(h - dh);
  const int fade = Trunc(static_cast<double>(along) * perW) + Trunc(static_cast<double>(across) * perH);
  auto faded = [fade](int ch) { return Wrap16(std::max(ch - fade, 0)); };
  DrawPenLine(c.m, c.x1, c.y1, c.x2, c.y2, PlotIn({faded(c.r), faded(c.g), faded(c.b)}));
}

void DrawLargeLineFade(DrawCall& c) { LineFade(c, true); }
void DrawSmallLineFade(DrawCall& c) { LineFade(c, false); }

}  // namespace

void RegisterShadedDrawTypes(DrawTypeTable& t) {
  t.Set(9, DrawSphere);
  t.Set(10, DrawPyramid);
  t.Set(11, DrawLineEndHighlight);
  t.Set(12, DrawLineCenterHighlight);
  t.Set(13, DrawHighlightRight);
  t.Set(14, DrawHighlightLeft);
  t.Set(15, DrawHighlightBottom);
  t.Set(16, DrawHighlightTop);
  t.Set(17, DrawHighlightBottomRight);
  t.Set(18, DrawHighlightBottomLeft);
  t.Set(19, DrawHighlightTopRight);
  t.Set(20, DrawHighlightTopLeft);
  t.Set(30, DrawLargeLineFade);
  t.Set(31, DrawSmallLineFade);
}

}  // namespace vm
