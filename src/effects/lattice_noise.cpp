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
std::int16_t LatticeHash(int k, int spread) {
  const double v = k * kGoldenFraction;
  return static_cast<std::int16_t>(FloorSmall((v - FloorSmall(v)) * spread));
}

// Floor(p) as a 16-bit lattice coordinate. Beyond the 32-bit range (or for
// NaN) the checked Floor raises the invalid-float error.
int LatticeCell(float p) { return LatticeAxisIsPlain(p) ? Wrap16(FloorSmall(p)) : Floor(p); }

// 2t^2 up to t = 0.5, then 1 - 2(1 - t)^2; kept as a 32-bit float.
float Ease(double t) { return static_cast<float>(t <= 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t)); }

}  // namespace

LatticeAxis LatticeAxisAt(float p, int spread) {
  const int cell = LatticeCell(p);
  // The next lattice coordinate is 16-bit: it wraps at 32767.
  return {LatticeHash(cell, spread), LatticeHash(Wrap16(cell + 1), spread), Ease(static_cast<float>(p - cell))};
}

float LatticeNoise(float px, float py, NoiseTableView table, int kx, int ky) {
  const LatticeAxis x = LatticeAxisAt(px, LatticeSpread(table.size, kx));
  const LatticeAxis y = LatticeAxisAt(py, LatticeSpread(table.size, ky));
  return LatticeBlend(x, y, table);
}

}  // namespace vm
