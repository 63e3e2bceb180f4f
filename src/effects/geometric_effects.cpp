// Geometric effects: they move, copy or multiply the working pixel. Every
// pixel they make carries the working colour and alpha and enters the next
// level with this level's previous result, either directly or through a plot
// type. All but "Wrap" consume the working pixel itself.
//
// Positions are 16-bit and wrap; angles go to radians with the factor
// 0.01745329, applied in double precision and stored as a 32-bit float.

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "effects/effect_level_helpers.h"
#include "effects/effect_table.h"
#include "effects/modifiers_destinations.h"
#include "effects/numeric_helpers.h"

namespace vm {
namespace {

constexpr double kAngleFactor = 0.01745329;

int CanvasW(const LevelCall& c) { return c.m.canvas.CanvasWidth; }
int CanvasH(const LevelCall& c) { return c.m.canvas.CanvasHeight; }

Point16 Centre(const LevelCall& c, int choice) { return CenterPoint(c.ctx, CanvasW(c), CanvasH(c), choice); }

// Replots the working pixel at (nx, ny) with the given plot type.
void ReplotTo(LevelCall& c, int nx, int ny, int plotType) {
  ReplotWorkingPixel(c.m, c.x, c.y, Wrap16(nx), Wrap16(ny), c.r, c.g, c.b, c.alpha, c.level, plotType, c.PrevResult);
}

bool AffectsX(int axis) { return axis == 0 || axis == 2; }
bool AffectsY(int axis) { return axis == 1 || axis == 2; }

// (cos a * dx - sin a * dy) * s + cx and (sin a * dx + cos a * dy) * s + cy.
struct Rotated {
  double x, y;
};
Rotated RotateAbout(float a, float s, double dx, double dy, int cx, int cy) {
  const double ca = std::cos(static_cast<double>(a)), sa = std::sin(static_cast<double>(a));
  return {(ca * dx - sa * dy) * s + cx, (sa * dx + ca * dy) * s + cy};
}

// P1 copies, each rotated by a further (360 - 360 / P1) degrees about the
// centre P3 and scaled by P2 / 100 + 1; with no scaling the last copy falls on
// the pixel itself.
void Symmetry(LevelCall& c) {
  const LevelParams p = Params(c);
  const Point16 centre = Centre(c, p.P3);
  const float step = static_cast<float>(CheckedQuotient(360.0, p.P1));
  const float a = static_cast<float>((360.0 - step) * kAngleFactor);
  const float s = static_cast<float>(p.P2 / 100.0 + 1.0);
  float px = c.x, py = c.y;
  for (int n = 1; n <= 360 && Trunc(n * static_cast<double>(step)) <= 360; ++n) {
    const Rotated q =
        RotateAbout(a, s, px - static_cast<double>(centre.x), py - static_cast<double>(centre.y), centre.x, centre.y);
    px = static_cast<float>(q.x);
    py = static_cast<float>(q.y);
    const int tx = Wrap16(Trunc(px)), ty = Wrap16(Trunc(py));
    PlotAtNextLevel(c, tx, ty);
    ExtendChangedAreaAround(c.m, tx, ty);
  }
  c.Consumed = true;
}

// A P1 x P2 block centred on the pixel, rows outer. The loops count P2 rows
// and P1 columns and wrap each position, rather than running between wrapped
// end points: a block at the 16-bit edge would otherwise sweep 65536 columns
// for P1 = 0, or none for a block that straddles the edge. A block may cover
// the canvas many times over; each row checks the cycle's deadline.
void FatDot(LevelCall& c) {
  const LevelParams p = Params(c);
  const int left = Wrap16(c.x - p.P1 / 2), top = Wrap16(c.y - p.P2 / 2);
  for (int row = 0; row < p.P2; ++row) {
    c.m.Cancel.ThrowIfAbandoned();
    for (int column = 0; column < p.P1; ++column) PlotAtNextLevel(c, left + column, top + row);
  }
  c.m.canvas.ExtendChangedArea(Wrap16(left - 1), Wrap16(top - 1), Wrap16(left + p.P1 + 1), Wrap16(top + p.P2 + 1));
  c.Consumed = true;
}

// Snaps the chosen axes down to a grid of spacing P1.
void Lined(LevelCall& c) {
  const LevelParams p = Params(c);
  int nx = c.x, ny = c.y;
  if (AffectsX(p.P3)) nx = Wrap16(Div(c.x, p.P1) * p.P1);
  if (AffectsY(p.P3)) ny = Wrap16(Div(c.y, p.P1) * p.P1);
  ReplotTo(c, nx, ny, PlotTypeOf(p.P4));
  c.Consumed = true;
}

// Pixels in the even bars of width P1 go to the coordinate -1, off the canvas.
void Bared(LevelCall& c) {
  const LevelParams p = Params(c);
  int nx = c.x, ny = c.y;
  if (AffectsX(p.P3) && Mod(Div(c.x, p.P1), 2) == 0) nx = -1;
  if (AffectsY(p.P3) && Mod(Div(c.y, p.P1), 2) == 0) ny = -1;
  ReplotTo(c, nx, ny, PlotTypeOf(p.P4));
  c.Consumed = true;
}

// Rings of d = fx^2 + fy^2: pixels in the even rings go to -1. fx and fy are
// intermediates in double precision; only d is held as a 32-bit float. A
// canvas one pixel wide or high divides by zero.
void Interference(LevelCall& c) {
  const LevelParams p = Params(c);
  const double fx = CheckedQuotient(Wrap16(p.P1 * c.x), CanvasW(c) - 1);
  const double fy = CheckedQuotient(Wrap16(p.P1 * c.y), CanvasH(c) - 1);
  const float d = static_cast<float>(fx * fx + fy * fy);
  const bool even = Trunc(d) % 2 == 0;
  int nx = c.x, ny = c.y;
  if (AffectsX(p.P3) && even) nx = -1;
  if (AffectsY(p.P3) && even) ny = -1;
  ReplotTo(c, nx, ny, PlotTypeOf(p.P4));
  c.Consumed = true;
}

// The pixel itself and its mirror images about the centre P2: horizontal
// (P1 = 0), vertical (1) or both with the diagonal image (2).
void Mirror(LevelCall& c) {
  const LevelParams p = Params(c);
  const Point16 centre = Centre(c, p.P2);
  const int mx = Wrap16(2 * centre.x - c.x), my = Wrap16(2 * centre.y - c.y);
  auto plot = [&c](int x, int y) {
    PlotAtNextLevel(c, x, y);
    ExtendChangedAreaAround(c.m, x, y);
  };
  plot(c.x, c.y);
  if (p.P1 == 0 || p.P1 == 2) plot(mx, c.y);
  if (p.P1 == 1 || p.P1 == 2) plot(c.x, my);
  if (p.P1 == 2) plot(mx, my);
  c.Consumed = true;
}

// Rotation by 360 - P1 degrees about the centre P3, scaled by P2 / 100 + 1.
// The angle and the scale are 32-bit floats; the new position is formed in
// double precision and truncated.
void Rotate(LevelCall& c) {
  const LevelParams p = Params(c);
  const Point16 centre = Centre(c, p.P3);
  const float a = static_cast<float>((360.0 - p.P1) * kAngleFactor);
  const float s = static_cast<float>(p.P2 / 100.0 + 1.0);
  const Rotated q = RotateAbout(a, s, Wrap16(c.x - centre.x), Wrap16(c.y - centre.y), centre.x, centre.y);
  ReplotTo(c, Wrap16(Trunc(q.x)), Wrap16(Trunc(q.y)), PlotTypeOf(p.P4));
  c.Consumed = true;
}

// trunc((|v - centre| x amount as a 16-bit value) x 0.02), negated when v lies
// beyond the centre.
int ShiftToward(int v, int centre, std::int16_t amount) {
  const int shift = Trunc(Wrap16(std::abs(Wrap16(v - centre)) * amount) * 0.02);
  return v > centre ? -shift : shift;
}

// The vertical shift grows with the horizontal distance and the reverse.
void Shear(LevelCall& c) {
  const LevelParams p = Params(c);
  const Point16 centre = Centre(c, p.P3);
  const int dy = ShiftToward(c.x, centre.x, p.P1);
  const int dx = ShiftToward(c.y, centre.y, p.P2);
  ReplotTo(c, c.x + dx, c.y + dy, PlotTypeOf(p.P4));
  c.Consumed = true;
}

// Each axis moves toward the centre's line by a share of its own distance
// (the product wraps to 16 bits as in "Shear (P)").
void Split(LevelCall& c) {
  const LevelParams p = Params(c);
  const Point16 centre = Centre(c, p.P3);
  const int dx = ShiftToward(c.x, centre.x, p.P1);
  const int dy = ShiftToward(c.y, centre.y, p.P2);
  ReplotTo(c, c.x + dx, c.y + dy, PlotTypeOf(p.P4));
  c.Consumed = true;
}

// A P3 x P4 block at the position magnified about (P1, P2), each row
// checking the cycle's deadline.
void Magnify(LevelCall& c) {
  const LevelParams p = Params(c);
  const int u = Wrap16(Wrap16((c.x - p.P1) * p.P3) + p.P1);
  const int v = Wrap16(Wrap16((c.y - p.P2) * p.P4) + p.P2);
  for (int n = 0; n < p.P4; ++n) {
    c.m.Cancel.ThrowIfAbandoned();
    for (int k = 0; k < p.P3; ++k) PlotAtNextLevel(c, u + k, v + n);
  }
  c.m.canvas.ExtendChangedArea(Wrap16(u - 1), Wrap16(v - 1), Wrap16(u + p.P3 + 1), Wrap16(v + p.P4 + 1));
  c.Consumed = true;
}

// Maps the pixel onto a sphere of radius P1 in the canvas centre.
void SphereProjection(LevelCall& c) {
  const LevelParams p = Params(c);
  const int w = CanvasW(c), h = CanvasH(c);
  const int u = Wrap16(p.P4 + (w - 1) - c.x), v = Wrap16(p.P5 + (h - 1) - c.y);
  const int sx = p.P2 < 1 ? w - 1 : p.P2;
  const int sy = p.P3 < 1 ? h - 1 : p.P3;
  const double pi = std::numbers::pi;
  const float theta = static_cast<float>(u * CheckedQuotient(pi, sx));
  const float phi = static_cast<float>(Wrap16(v * 10) * CheckedQuotient(pi, Wrap16(2 * sy)));
  const double sinPhi = std::sin(static_cast<double>(phi));
  const int nx = w / 2 + Trunc(sinPhi * std::cos(static_cast<double>(theta)) * p.P1);
  const int ny = h / 2 + Trunc(std::cos(static_cast<double>(phi)) * p.P1);
  ReplotTo(c, nx, ny, 0);
  c.Consumed = true;
}

// (cx + 1) x (cy + 1) copies P1 and P2 apart; a count of 0 fills the canvas,
// with tiles of one pixel a copy per canvas pixel for every working pixel.
// Each column of copies checks the cycle's deadline.
void Tile(LevelCall& c) {
  const LevelParams p = Params(c);
  const int countX = p.P3 == 0 ? Div(CanvasW(c) - 1, p.P1) : p.P3;
  const int countY = p.P4 == 0 ? Div(CanvasH(c) - 1, p.P2) : p.P4;
  for (int n = 0; n <= countX; ++n) {
    c.m.Cancel.ThrowIfAbandoned();
    for (int k = 0; k <= countY; ++k) ReplotTo(c, c.x + Wrap16(n * p.P1), c.y + Wrap16(k * p.P2), 0);
  }
  c.Consumed = true;
}

// A pixel outside the box (P1, P2)-(P3, P4) is also plotted wrapped into it;
// the working pixel itself goes on.
void Wrap(LevelCall& c) {
  const LevelParams p = Params(c);
  int nx = c.x, ny = c.y;
  bool wrapped = false;
  if (c.x < p.P1) {
    nx = Wrap16(p.P3 - std::abs(Wrap16(p.P1 - c.x - 1)));
    wrapped = true;
  }
  if (c.y < p.P2) {
    ny = Wrap16(p.P4 - std::abs(Wrap16(p.P2 - c.y - 1)));
    wrapped = true;
  }
  if (c.x > p.P3) {
    nx = Wrap16(c.x - p.P3 - 1 + p.P1);
    wrapped = true;
  }
  if (c.y > p.P4) {
    ny = Wrap16(c.y - p.P4 - 1 + p.P2);
    wrapped = true;
  }
  if (!wrapped) return;
  ReplotTo(c, nx, ny, PlotTypeOf(p.P5));
  c.NeedsChangedArea = true;
}

}  // namespace

void RegisterGeometricEffects(EffectTable& t) {
  t.Set(5, Symmetry);
  t.Set(7, FatDot);
  t.Set(14, Lined);
  t.Set(15, Bared);
  t.Set(16, Interference);
  t.Set(18, Mirror);
  t.Set(36, Rotate);
  t.Set(37, Shear);
  t.Set(38, Split);
  t.Set(49, Magnify);
  t.Set(52, SphereProjection);
  t.Set(55, Tile);
  t.Set(58, Wrap);
}

}  // namespace vm
