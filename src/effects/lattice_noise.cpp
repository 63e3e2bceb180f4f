#include "effects/lattice_noise.h"

#include <cmath>

#include "effects/numeric_helpers.h"

namespace vm {
namespace {

constexpr double kGoldenFraction = 0.6180339;

// Floor of a value well inside the 32-bit range (the hash's values stay
// below 20253 in size): the whole part, one less for a negative fraction.
// Cheaper than the checked Floor, which the per-octave loop would otherwise
// call ten times per evaluation.
int FloorSmall(double v) {
  const int t = static_cast<int>(v);
  return t - (t > v);
}

// The hash of 16-bit lattice coordinate k: Floor(frac(k * A) * spread),
// frac(v) = v - Floor(v).
int LatticeHash(int k, int spread) {
  const double v = k * kGoldenFraction;
  return FloorSmall((v - FloorSmall(v)) * spread);
}

// Floor(p) as a 16-bit lattice coordinate. Beyond the 32-bit range (or for
// NaN) the checked Floor raises the invalid-float error.
int LatticeCell(float p) { return std::fabs(p) < 2.0e9f ? Wrap16(FloorSmall(p)) : Floor(p); }

// 2t^2 up to t = 0.5, then 1 - 2(1 - t)^2; kept as a 32-bit float.
float Ease(double t) { return static_cast<float>(t <= 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t)); }

}  // namespace

float LatticeNoise(float px, float py, NoiseTableView table, int kx, int ky) {
  // size x (k / 100), truncated: at most 256 x 1.96 here.
  const int mx = static_cast<int>(table.size * (kx / 100.0));
  const int my = static_cast<int>(table.size * (ky / 100.0));
  const int ix = LatticeCell(px), iy = LatticeCell(py);
  // The next lattice coordinate is 16-bit: it wraps at 32767.
  const int hx0 = LatticeHash(ix, mx), hx1 = LatticeHash(Wrap16(ix + 1), mx);
  const int hy0 = LatticeHash(iy, my), hy1 = LatticeHash(Wrap16(iy + 1), my);
  // A bitwise AND, not a modulo, also for size 100: only entries 0-3, 32-35,
  // 64-67 and 96-99 of a custom table are reached.
  const int mask = table.size - 1;
  const float c00 = table.values[(hx0 + hy0) & mask], c01 = table.values[(hx0 + hy1) & mask];
  const float c10 = table.values[(hx1 + hy0) & mask], c11 = table.values[(hx1 + hy1) & mask];
  const float sx = Ease(static_cast<float>(px - ix)), sy = Ease(static_cast<float>(py - iy));
  return static_cast<float>((1.0 - sx) * (1.0 - sy) * c00 + (1.0 - sx) * sy * c01 + sx * (1.0 - sy) * c10 +
                            static_cast<double>(sx) * sy * c11);
}

}  // namespace vm
