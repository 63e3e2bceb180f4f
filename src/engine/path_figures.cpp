// The path corrections that trace a figure around the factory: circle, wave,
// the two spirals, the Mandela and Banchoff Klein bottle surfaces, and the
// Gumowski-Mira "Feather Fractal". Their floating state lives in PathF1 ..
// PathF8 as 32-bit floats between steps; each expression is worked in double
// and rounded to float where it is stored.

#include <cmath>

#include "engine/path_step.h"

namespace vm::paths {
namespace {

constexpr double kPi = 3.1415926;
const double kSqrt2 = std::sqrt(2.0);

float F32(double v) { return static_cast<float>(v); }

// q = S1 div 5, the step unit of the spirals and surfaces.
std::int16_t StepUnit(const PathStep& s) { return Wrap16(Div(s.S1, 5)); }

}  // namespace

// The angle counter k (PathF4) runs 0 .. 360 and starts again, S1 degrees of
// arc per step on a circle of radius S2; the angle in radians is kept in PathF3.
void CirclePath(PathStep& s) {
  PathFloats f = LoadPathFloats(s.cp);
  if (s.SetUp()) {
    f[0] = 1.0f;
    f[1] = F32(kPi);
    f[3] = 0.0f;
  }
  if (f[3] > 360.0f) f[3] = 0.0f;
  f[2] = F32(f[3] * kPi / 180.0);
  const double a = s.S1 * static_cast<double>(f[2]);
  s.Draw(s.F.x + Round(s.S2 * std::cos(a)), s.F.y + Round(s.S2 * std::sin(a)));
  f[3] = F32(f[3] + 1.0);
  StorePathFloats(s.cp, f);
}

// With A = (S2 div 3) x S1 (16-bit): the x wave is driven by y and the y wave
// by x, chosen by S3 (0 = x, 1 = y, 2 = both). S1 = 0 would divide by zero: it
// leaves the drawn position the point's own.
void WavePath(PathStep& s) {
  if (s.S1 == 0) return;
  const std::int16_t a = Wrap16(Div(s.S2, 3) * s.S1);
  if (s.S3 == 0 || s.S3 == 2) s.cp.DrawX = Wrap16(s.X + Trunc(a * std::sin(static_cast<double>(s.Y) / s.S1)));
  if (s.S3 == 1 || s.S3 == 2) s.cp.DrawY = Wrap16(s.Y + Trunc(a * std::sin(static_cast<double>(s.X) / s.S1)));
}

// theta (PathF1) and s (PathF2) grow by delta each step, r = a x s (PathF4) with
// a = q x 0.1 (PathF3); the radius grows until the point restarts.
void SpiralPath(PathStep& s, bool triangle) {
  PathFloats f = LoadPathFloats(s.cp);
  const std::int16_t q = StepUnit(s);
  if (s.SetUp()) {
    f[0] = 0.0f;
    f[1] = 0.0f;
    f[2] = F32(q * 0.1);
  }
  const double delta = q * (triangle ? 0.2 : 0.01);
  f[0] = F32(f[0] + delta);
  f[1] = F32(f[1] + delta);
  if (f[0] > 6.2831) f[0] = F32(f[0] - 6.2831);
  f[3] = F32(static_cast<double>(f[2]) * f[1]);
  const double r = f[3], theta = f[0];
  s.Draw(s.F.x + Round(r * std::cos(theta)), s.F.y + Round(r * std::sin(theta)));
  StorePathFloats(s.cp, f);
}

// u (PathF1) sweeps 0 .. 16 back and forth in steps of du (PathF3), v (PathF2)
// runs 0 .. 12.55 for each u.
void MandelaPath(PathStep& s, bool xz) {
  PathFloats f = LoadPathFloats(s.cp);
  float &u = f[0], &v = f[1], &du = f[2];
  if (s.SetUp()) {
    u = 0.0f;
    v = 0.0f;
    du = 0.15f;
  }
  if (u > 16.0f || u < 0.0f) {
    v = 0.0f;
    du = -du;
    u = F32(u + du);
  }
  if (v > 12.55) {
    u = F32(u + du);
    v = 0.0f;
  }
  const double uu = u, vv = v;
  const double y = xz ? 10 * vv * std::cos(uu) : 10 * uu * std::sin(vv);
  s.Draw(s.F.x + Round(10 * uu * std::cos(vv)), s.F.y + Round(y));
  v = F32(v + StepUnit(s) * 0.01);
  StorePathFloats(s.cp, f);
}

// The Banchoff Klein bottle: u (PathF1) sweeps 0 .. 9.56 back and forth in
// steps of du (PathF3), v (PathF2) runs 0 .. 6.28 for each u. In the XZ view the
// factor 60 applies to the first term only.
void KleinBottlePath(PathStep& s, bool xz) {
  PathFloats f = LoadPathFloats(s.cp);
  float &u = f[0], &v = f[1], &du = f[2];
  if (s.SetUp()) {
    u = 0.0f;
    v = 0.0f;
    du = 0.2f;
  }
  if (u > 9.56 || u < 0.0f) {
    v = 0.0f;
    du = -du;
    u = F32(u + du);
  }
  if (v > 6.28) {
    u = F32(u + du);
    v = 0.0f;
  }
  const double uu = u, vv = v;
  const double k = std::cos(uu / 2) * (kSqrt2 + std::cos(vv)) + std::sin(uu / 2) * std::sin(vv) * std::cos(vv);
  const double y = xz ? 60 * std::cos(uu / 2) * std::sin(vv) * std::cos(vv) - std::sin(uu / 2) * (kSqrt2 + std::cos(vv))
                      : 40 * std::sin(uu) * k;
  s.Draw(s.F.x + Round(40 * std::cos(uu) * k), s.F.y + Round(y));
  v = F32(v + StepUnit(s) * 0.05);
  StorePathFloats(s.cp, f);
}

// The Gumowski-Mira map with a = -0.48, b = 0.93 (PathF1, PathF2), c = 2 - 2a
// (PathF3), scaled by S1. PathStarted doubles as the direction of the step
// counter PathCount: past PathLimit (or below 0) the direction turns and b
// becomes 0.
void FeatherFractalPath(PathStep& s) {
  TControlPointSettings& cp = s.cp;
  PathFloats f = LoadPathFloats(cp);
  float &a = f[0], &b = f[1], &c = f[2], &x = f[3], &y = f[4], &w = f[5], &z = f[6], &xx = f[7];
  if (cp.PathStarted == 0) {
    cp.PathStarted = 1;
    a = -0.48f;
    b = 0.93f;
    c = F32(2.0 - 2.0 * a);
    x = 3.0f;
    y = w = z = xx = 0.0f;
    cp.PathLimit = 920000;
    cp.PathCount = 0;
  }
  if (cp.PathCount > cp.PathLimit || cp.PathCount < 0) {
    b = 0.0f;
    cp.PathStarted = Neg16(cp.PathStarted);
    cp.PathCount = Wrap32(static_cast<std::int64_t>(cp.PathCount) + cp.PathStarted);
  }
  s.Draw(s.F.x + Round(s.S1 * static_cast<double>(x)), s.F.y + Round(s.S1 * static_cast<double>(y)));
  w = x;
  x = F32(static_cast<double>(b) * y + z);
  xx = F32(static_cast<double>(x) * x);
  z = F32(static_cast<double>(a) * x + c * static_cast<double>(xx) / (1.0 + xx));
  y = F32(static_cast<double>(z) - w);
  cp.PathCount = Wrap32(static_cast<std::int64_t>(cp.PathCount) + cp.PathStarted);
  StorePathFloats(cp, f);
}

}  // namespace vm::paths
