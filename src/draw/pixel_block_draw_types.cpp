// The pixel-block draw types: random pixels in the round colour, and blocks of
// the read buffer replotted scaled, shifted or in place. Reads come from the
// round's read buffer; every pixel goes through the effect pipeline.

#include <algorithm>

#include "draw/bitmap_draw.h"
#include "draw/draw_type_support.h"
#include "effects/pipeline.h"
#include "state/module.h"

namespace vm {
namespace {

// Box = (Min(x1, x2), Min(y1, y2), Max(x1, x2), Max(y1, y2)).
CanvasRect BoxOf(const DrawCall& c) {
  return {std::min(c.x1, c.x2), std::min(c.y1, c.y2), std::max(c.x1, c.x2), std::max(c.y1, c.y2)};
}

CanvasRect ClampedBox(const DrawCall& c) {
  CanvasRect r = BoxOf(c);
  c.m.canvas.ClampRectToCanvas(r);
  return r;
}

// The box shrunk by a on every side, or nothing when it is not wider and
// higher than 2a.
bool Inset(const CanvasRect& outer, int a, CanvasRect& inner) {
  if (outer.x2 - outer.x1 <= 2 * a || outer.y2 - outer.y1 <= 2 * a) return false;
  inner = {Wrap16(outer.x1 + a), Wrap16(outer.y1 + a), Wrap16(outer.x2 - a), Wrap16(outer.y2 - a)};
  return true;
}

void PlotRead(DrawCall& c, int x, int y, int readX, int readY) {
  const RGB p = c.m.canvas.ReadPixel(c.ctx.ReadBuffer, readX, readY);
  PlotWorkingPixel(c.m, Wrap16(x), Wrap16(y), p.r, p.g, p.b, 0, 1, 0.0f);
}

// a + 1 pixels, each at control point 1 plus a random offset toward control
// point 2 that never reaches the far edges.
void DrawPixelStorm(DrawCall& c) {
  const int a = c.ctx.Settings->DrawStrength1.value;
  for (int k = 0; k <= a; ++k) {
    int ox = c.m.Rng.Random(Abs16(c.x2 - c.x1));
    int oy = c.m.Rng.Random(Abs16(c.y2 - c.y1));
    if (c.x1 > c.x2) ox = -ox;
    if (c.y1 > c.y2) oy = -oy;
    PlotWorkingPixel(c.m, Wrap16(c.x1 + ox), Wrap16(c.y1 + oy), c.r, c.g, c.b, 0, 1, 0.0f);
  }
}

// Every source pixel of the clamped box goes to its scaled place in the box
// shrunk by a; several land on the same target pixel, each in turn.
void DrawShrink(DrawCall& c) {
  const int a = c.ctx.Settings->DrawStrength1.value;
  const CanvasRect s = ClampedBox(c);
  CanvasRect t;
  if (!Inset(s, a, t)) return;
  const int tw = t.x2 - t.x1, th = t.y2 - t.y1, sw = s.x2 - s.x1, sh = s.y2 - s.y1;
  if (tw == 0 || th == 0 || sw == 0 || sh == 0) return;
  const double fx = static_cast<double>(tw) / sw, fy = static_cast<double>(th) / sh;
  for (int i = s.y1; i <= s.y2; ++i) {
    c.m.Cancel.ThrowIfAbandoned();
    for (int j = s.x1; j <= s.x2; ++j) PlotRead(c, Trunc(t.x1 + (j - s.x1) * fx), Trunc(t.y1 + (i - s.y1) * fy), j, i);
  }
}

// Every target pixel of the clamped box takes the pixel at its scaled place
// in the box shrunk by a.
void DrawGrow(DrawCall& c) {
  const int a = c.ctx.Settings->DrawStrength1.value;
  const CanvasRect t = ClampedBox(c);
  CanvasRect s;
  if (!Inset(t, a, s)) return;
  const int tw = t.x2 - t.x1, th = t.y2 - t.y1, sw = s.x2 - s.x1, sh = s.y2 - s.y1;
  if (tw == 0 || th == 0 || sw == 0 || sh == 0) return;
  const double fx = static_cast<double>(sw) / tw, fy = static_cast<double>(sh) / th;
  for (int i = t.y1; i <= t.y2; ++i) {
    c.m.Cancel.ThrowIfAbandoned();
    for (int j = t.x1; j <= t.x2; ++j) PlotRead(c, j, i, Trunc(s.x1 + (j - t.x1) * fx), Trunc(s.y1 + (i - t.y1) * fy));
  }
}

// The clamped box moved by (dx, dy) receives the content of the unclamped
// box: where the box overhangs the left or top edge, the content comes from
// the (black) overhang.
void ShiftBlock(DrawCall& c, int dx, int dy) {
  const CanvasRect s = BoxOf(c);
  CanvasRect t = ClampedBox(c);
  t = {Wrap16(t.x1 + dx), Wrap16(t.y1 + dy), Wrap16(t.x2 + dx), Wrap16(t.y2 + dy)};
  const int offsetX = Wrap16(s.x1 - t.x1), offsetY = Wrap16(s.y1 - t.y1);
  for (int i = t.y1; i <= t.y2; ++i) {
    c.m.Cancel.ThrowIfAbandoned();
    for (int j = t.x1; j <= t.x2; ++j) PlotRead(c, j, i, Wrap16(j + offsetX), Wrap16(i + offsetY));
  }
}

int ShiftAmount(const DrawCall& c) { return c.ctx.Settings->DrawStrength1.value; }

void DrawShiftUp(DrawCall& c) { ShiftBlock(c, 0, -ShiftAmount(c)); }
void DrawShiftDown(DrawCall& c) { ShiftBlock(c, 0, ShiftAmount(c)); }
void DrawShiftLeft(DrawCall& c) { ShiftBlock(c, -ShiftAmount(c), 0); }
void DrawShiftRight(DrawCall& c) { ShiftBlock(c, ShiftAmount(c), 0); }
void DrawPickup(DrawCall& c) { ShiftBlock(c, 0, 0); }

}  // namespace

void RegisterPixelBlockDrawTypes(DrawTypeTable& t) {
  t.Set(21, DrawPixelStorm);
  t.Set(22, DrawShrink);
  t.Set(23, DrawGrow);
  t.Set(24, DrawShiftUp);
  t.Set(25, DrawShiftDown);
  t.Set(26, DrawShiftLeft);
  t.Set(27, DrawShiftRight);
  t.Set(28, DrawPickup);
  t.Set(29, DrawBitmap);
}

}  // namespace vm
