// Function generators: effects that only compute the level's result from the
// pixel's position or colour, the screen under it, the factory's draw-round
// count or a value the draw type left; the pixel itself is left alone.
// Integer work is 16-bit (products and sums wrap, div truncates, mod takes the
// sign of the dividend, so negative positions give remainders of -1); a zero
// divisor or modulus is the division error.

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "effects/effect_level_helpers.h"
#include "effects/effect_table.h"
#include "effects/numeric_helpers.h"

namespace vm {
namespace {

// |v| of the 16-bit wrapped value v (|-32768| stays -32768).
std::int16_t Abs16(int v) { return Wrap16(std::abs(int{Wrap16(v)})); }

// Whole-pixel distance trunc(sqrt(dx^2 + dy^2)) from (cx, cy), kept 16-bit.
// The differences are 16-bit; the squares are taken wide, so radii beyond
// 181 pixels work.
std::int16_t RoundDistance(int x, int y, int cx, int cy) {
  const double dx = Abs16(x - cx), dy = Abs16(y - cy);
  return Wrap16(Trunc(std::sqrt(dx * dx + dy * dy)));
}

// The feathering of the shape effects: an inside pixel (F = 0) at edge
// distance 0 < d < S gets 1 - d / S.
void Feather(LevelCall& c, int d, int size) {
  if (size >= 1 && c.FuncResult == 0.0f && d > 0 && d < size) c.FuncResult = static_cast<float>(1.0 - d / double(size));
}

void Value(LevelCall& c) { c.FuncResult = static_cast<float>(Params(c).P1 / 1000.0); }

// Random(P1) / 1000, P1 read as an unsigned 16-bit count.
void RandomValue(LevelCall& c) { c.FuncResult = static_cast<float>(c.m.Rng.Random(Params(c).P1) / 1000.0); }

// (2 Random(P1) - P1) / 1000: one of -P1, -P1 + 2, ..., P1 - 2, over 1000.
void Jitter(LevelCall& c) {
  const std::int16_t p1 = Params(c).P1;
  c.FuncResult = static_cast<float>(Wrap16(2 * c.m.Rng.Random(p1) - p1) / 1000.0);
}

// a = x / P1 and b = y / P2, each 0 when its divisor is below 1.
struct WaveArgs {
  double a, b;
};
WaveArgs WaveArguments(const LevelCall& c) {
  const LevelParams p = Params(c);
  return {p.P1 < 1 ? 0.0 : double(c.x) / p.P1, p.P2 < 1 ? 0.0 : double(c.y) / p.P2};
}
void WaveAdd(LevelCall& c) {
  const WaveArgs w = WaveArguments(c);
  c.FuncResult = static_cast<float>(std::sin(w.a + w.b));
}
void WaveMultiply(LevelCall& c) {
  const WaveArgs w = WaveArguments(c);
  c.FuncResult = static_cast<float>(std::sin(w.a * w.b));
}

// 0 when every working channel lies within P1 of the current highlight's.
void ColorFilter(LevelCall& c) {
  const std::int16_t range = Params(c).P1;
  const Colour h = c.ctx.Colors->CurrentHilight;
  auto within = [range](Colour channel, int working) {
    return std::abs(static_cast<int>(channel & 0xFF) - working) < range;
  };
  const bool near = within(h, c.r) && within(h >> 8, c.g) && within(h >> 16, c.b);
  c.FuncResult = near ? 0.0f : 1.0f;
}

// (i mod 2) xor (j mod 2) of the cell (x div P1, y div P2); an inside pixel
// within P3 of its cell's box edges (the edges themselves too) gets 1 - d / P3.
void Checker(LevelCall& c) {
  const LevelParams p = Params(c);
  const std::int16_t i = Wrap16(Div(c.x, p.P1)), j = Wrap16(Div(c.y, p.P2));
  c.FuncResult = static_cast<float>(Mod(i, 2) ^ Mod(j, 2));
  if (p.P3 < 1 || c.FuncResult != 0.0f) return;
  const std::int16_t left = Wrap16(i * p.P1), top = Wrap16(j * p.P2);
  const int d = AxisDistance(c.x, c.y, left, top, Wrap16(left + p.P1), Wrap16(top + p.P2));
  if (d < p.P3) c.FuncResult = static_cast<float>(1.0 - d / double(p.P3));
}

// 0 inside the circle of radius P3 about (P1, P2), 1 outside; with P4 >= 1
// every inside pixel gets 1 - (P3 - d) / P4, below 0 deeper than P4.
void Circle(LevelCall& c) {
  const LevelParams p = Params(c);
  const std::int16_t d = RoundDistance(c.x, c.y, p.P1, p.P2);
  const bool inside = d < p.P3;
  c.FuncResult = inside ? 0.0f : 1.0f;
  if (inside && p.P4 >= 1) c.FuncResult = static_cast<float>(1.0 - Wrap16(p.P3 - d) / double(p.P4));
}

// 0 inside the square of half size P3 about (P1, P2), 1 outside; feathered by P4.
void Box(LevelCall& c) {
  const LevelParams p = Params(c);
  const bool inside = Abs16(c.x - p.P1) < p.P3 && Abs16(c.y - p.P2) < p.P3;
  c.FuncResult = inside ? 0.0f : 1.0f;
  const int d =
      AxisDistance(c.x, c.y, Wrap16(p.P1 - p.P3), Wrap16(p.P2 - p.P3), Wrap16(p.P1 + p.P3), Wrap16(p.P2 + p.P3));
  Feather(c, d, p.P4);
}

// 0 inside the rectangle with corners (P1, P2) and (P3, P4) in either order,
// its edges included; feathered by P5 from the lines just outside the edges.
void Rectangle(LevelCall& c) {
  const LevelParams p = Params(c);
  const std::int16_t left = Min(p.P1, p.P3), right = Max(p.P1, p.P3);
  const std::int16_t top = Min(p.P2, p.P4), bottom = Max(p.P2, p.P4);
  c.FuncResult = (c.x < left || c.x > right || c.y < top || c.y > bottom) ? 1.0f : 0.0f;
  const int d = AxisDistance(c.x, c.y, Wrap16(left - 1), Wrap16(top - 1), Wrap16(right + 1), Wrap16(bottom + 1));
  Feather(c, d, p.P5);
}

// Bars of P1 pixels along one coordinate v: F = (v div P1) mod 2, feathered by
// P2 from the bar's ends.
void Bars(LevelCall& c, std::int16_t v) {
  const LevelParams p = Params(c);
  const std::int16_t bar = Wrap16(Div(v, p.P1));
  c.FuncResult = static_cast<float>(Mod(bar, 2));
  const std::int16_t start = Wrap16(bar * p.P1);
  const int d = Min(Abs16(v - start + 1), Abs16(v - Wrap16(start + p.P1) - 1));
  Feather(c, d, p.P2);
}
void HorizontalBar(LevelCall& c) { Bars(c, c.x); }
void VerticalBar(LevelCall& c) { Bars(c, c.y); }

// Rings of width P3 about (P1, P2): F = (d div P3) mod 2.
void ConcentricCircle(LevelCall& c) {
  const LevelParams p = Params(c);
  c.FuncResult = static_cast<float>(Mod(Div(RoundDistance(c.x, c.y, p.P1, p.P2), p.P3), 2));
}
void ConcentricBox(LevelCall& c) {
  const LevelParams p = Params(c);
  const std::int16_t d = Max(Abs16(c.x - p.P1), Abs16(c.y - p.P2));
  c.FuncResult = static_cast<float>(Mod(Div(d, p.P3), 2));
}

// 1 when the draw-round count C matches the column (C mod P1 = x mod P1) or
// the row (C mod P2 = y mod P2). Both moduli are taken first, so a zero P2
// fails on every pixel, not only on those whose column does not match.
void Interlaced(LevelCall& c) {
  const LevelParams p = Params(c);
  const std::int32_t count = c.ctx.Settings->DrawCount;
  const bool column = Mod(count, p.P1) == Mod(c.x, p.P1);
  const bool row = Mod(count, p.P2) == Mod(c.y, p.P2);
  c.FuncResult = column || row ? 1.0f : 0.0f;
}

void ScreenLuminance(LevelCall& c) {
  const RGB s = c.m.canvas.ReadPixel(c.ctx.ReadBuffer, c.x, c.y);
  c.FuncResult = static_cast<float>(((s.g + s.r + s.b) / 3) / 255.0);
}
void WorkingLuminance(LevelCall& c) { c.FuncResult = static_cast<float>(Div(Wrap16(c.r + c.g + c.b), 3) / 255.0); }

// (x P1) / (W - 1) + (y P2) / (H - 1).
void ScreenPosition(LevelCall& c) {
  const LevelParams p = Params(c);
  c.FuncResult = static_cast<float>(CheckedQuotient(Wrap16(c.x * p.P1), c.m.canvas.CanvasWidth - 1) +
                                    CheckedQuotient(Wrap16(c.y * p.P2), c.m.canvas.CanvasHeight - 1));
}

// The position within the box of the two control points, scaled by P1, P2;
// a zero extent counts as 1.
void DrawPosition(LevelCall& c) {
  const LevelParams p = Params(c);
  const TDrawContext& d = c.ctx;
  auto extent = [](std::int16_t a, std::int16_t b) {
    const std::int16_t e = Abs16(a - b);
    return e == 0 ? std::int16_t{1} : e;
  };
  const std::int16_t dx = extent(d.PointX1, d.PointX2), dy = extent(d.PointY1, d.PointY2);
  const std::int16_t ox = Wrap16(p.P1 * Wrap16(c.x - Min(d.PointX1, d.PointX2)));
  const std::int16_t oy = Wrap16(p.P2 * Wrap16(c.y - Min(d.PointY1, d.PointY2)));
  c.FuncResult = static_cast<float>(double(ox) / dx + double(oy) / dy);
}

// (C mod P1) / P1 over the draw-round count C.
void Sawtooth(LevelCall& c) {
  const std::int16_t period = Params(c).P1;
  c.FuncResult = static_cast<float>(Mod(c.ctx.Settings->DrawCount, period) / double(period));
}

// 0 for the first P1 rounds of every P1 + P2, then 1.
void Pulse(LevelCall& c) {
  const LevelParams p = Params(c);
  const std::int32_t n = Mod(c.ctx.Settings->DrawCount, Wrap16(p.P1 + p.P2));
  c.FuncResult = n < p.P1 ? 0.0f : 1.0f;
}

void EraseFlag(LevelCall& c) {
  const LevelParams p = Params(c);
  c.FuncResult = static_cast<float>((c.ctx.EraseReplay ? p.P1 : p.P2) / 1000.0);
}

void UseDrawResult(LevelCall& c) { c.FuncResult = c.ctx.DrawResult; }

}  // namespace

void RegisterFunctionGeneratorEffects(EffectTable& t) {
  t.Set(2, Value);
  t.Set(3, RandomValue);
  t.Set(4, Jitter);
  t.Set(12, WaveAdd);
  t.Set(13, WaveMultiply);
  t.Set(20, ColorFilter);
  t.Set(22, Checker);
  t.Set(23, Circle);
  t.Set(24, Box);
  t.Set(25, Rectangle);
  t.Set(26, HorizontalBar);
  t.Set(27, VerticalBar);
  t.Set(28, ConcentricCircle);
  t.Set(29, ConcentricBox);
  t.Set(30, Interlaced);
  t.Set(40, ScreenLuminance);
  t.Set(41, WorkingLuminance);
  t.Set(44, ScreenPosition);
  t.Set(45, DrawPosition);
  t.Set(50, Sawtooth);
  t.Set(51, Pulse);
  t.Set(54, EraseFlag);
  t.Set(56, UseDrawResult);
}

}  // namespace vm
