#include "effects/lattice_noise.h"

#include "effects/numeric_helpers.h"

namespace vm {
namespace {

constexpr double kGoldenFraction = 0.6180339;

// v - Floor(v)
double Frac(double v) { return v - Floor(v); }

// The hash of lattice coordinate k: Floor(frac(k * A) * spread).
int LatticeHash(int k, int spread) { return Floor(Frac(k * kGoldenFraction) * spread); }

// 2t^2 up to t = 0.5, then 1 - 2(1 - t)^2; kept as a 32-bit float.
float Ease(double t) { return static_cast<float>(t <= 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t)); }

}  // namespace

float LatticeNoise(float px, float py, NoiseTableView table, int kx, int ky) {
  const int mx = Trunc(table.size * (kx / 100.0));
  const int my = Trunc(table.size * (ky / 100.0));
  const int ix = Floor(px), iy = Floor(py);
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
