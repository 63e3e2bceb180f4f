// Texture function generators: lattice-noise turbulence and fractional
// Brownian motion, a sum of cosines, and a small pattern table interpolated
// over the canvas. Positions and sums are kept as 32-bit floats, each new
// term computed wider and the sum rounded once per step; a zero scale is the
// division error.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "effects/effect_level_helpers.h"
#include "effects/effect_table.h"
#include "effects/lattice_noise.h"
#include "effects/noise_tables.h"
#include "effects/numeric_helpers.h"

namespace vm {
namespace {

// F = sum over i = 1..P3 of LatticeNoise(p) / 2^(i - 1), p = ((x + P4) / P1,
// (y + P5) / P2) doubled after each term. Away from the origin p leaves the
// 32-bit range (the invalid-float error) within some 50 terms; at the origin
// all P3 terms run, up to a millisecond for one level call, so every 1024th
// term checks the cycle's deadline.
void Turbulence(LevelCall& c) {
  const LevelParams p = Params(c);
  const NoiseTableView table = NoiseTableForLevel(c);
  float px = static_cast<float>(CheckedQuotient(Wrap16(c.x + p.P4), p.P1));
  float py = static_cast<float>(CheckedQuotient(Wrap16(c.y + p.P5), p.P2));
  float sum = 0.0f;
  double divisor = 1.0;
  for (int i = 1; i <= p.P3; ++i) {
    if ((i & 1023) == 0) c.m.Cancel.ThrowIfAbandoned();
    sum = static_cast<float>(sum + LatticeNoise(px, py, table, 92, 196) / divisor);
    divisor *= 2.0;
    px *= 2.0f;
    py *= 2.0f;
  }
  c.FuncResult = sum;
}

// F = sum over min(P5, 10) octaves of LatticeNoise(p) * IntPower(f, -H), with
// H = P3 / 1000 and p = (x / P1, y / P2) and the frequency f (from 1) both
// multiplied by the gap P4 / 1000 after each term.
void FractionalBrownianMotion(LevelCall& c) {
  const LevelParams p = Params(c);
  const NoiseTableView table = NoiseTableForLevel(c);
  float px = static_cast<float>(CheckedQuotient(c.x, p.P1));
  float py = static_cast<float>(CheckedQuotient(c.y, p.P2));
  const float h = static_cast<float>(p.P3 / 1000.0);
  const float gap = static_cast<float>(p.P4 / 1000.0);
  const int octaves = Min(p.P5, 10);
  float sum = 0.0f, frequency = 1.0f;
  for (int i = 0; i < octaves; ++i) {
    const float weight = static_cast<float>(IntPower(frequency, -h));
    sum = static_cast<float>(sum + static_cast<double>(LatticeNoise(px, py, table, 64, 192)) * weight);
    frequency *= gap;
    px *= gap;
    py *= gap;
  }
  c.FuncResult = sum;
}

// The first number of the level's P6 list, 0 when there is none.
std::int64_t FirstListNumber(const LevelCall& c) {
  if (c.ctx.Settings->Effect1Percent6[c.i].len == 0) return 0;
  return ParseNumberList(LevelNumberList(c).text(), 1).value;
}

// A sum of n = (first P6 number + 5) products of cosines in x and y whose
// frequencies grow and amplitudes decay; every step in 32-bit floats.
// F = FClamp(sum, 0, 1) * P3.
void SpectralSynthesis(LevelCall& c) {
  const LevelParams p = Params(c);
  const std::int64_t n = FirstListNumber(c) + 5;
  const float px = static_cast<float>(CheckedQuotient(c.x, p.P1)) + 13.0f;
  const float py = static_cast<float>(CheckedQuotient(c.y, p.P2)) + 96.0f;
  const float shift = static_cast<float>(p.P4 / 1000.0) + 0.5f;
  const float decay = static_cast<float>(p.P5 / 1000.0) + 0.707f;
  auto cosine = [](float v) { return static_cast<float>(std::cos(static_cast<double>(v))); };
  float phx = 0.9f, phy = 0.7f, fx = 0.144513262065f, fy = 0.131946891451f, amp = 0.3f, sum = 0.0f;
  // The frequencies grow at least 1.9 times a step, so within about 140 steps
  // they overflow and the sum becomes NaN, which no later step can change:
  // stopping there keeps a huge count from running for hours.
  for (std::int64_t i = 0; i < n && !std::isnan(sum); ++i) {
    const float cx = (cosine((px + phx) * fx) + shift) * amp;
    const float cy = (cosine((py + phy) * fy) + shift) * amp;
    sum += cx * cy;
    phx = cosine(fy * py) * 1.41371669412f;
    phy = cosine(fx * px) * 1.72787595947f;
    const float step = static_cast<float>(i);
    fx *= step * 0.1f + 1.9f;
    fy *= step * 0.08f + 2.2f;
    amp *= decay;
  }
  c.FuncResult = FClamp(sum, 0.0f, 1.0f) * p.P3;
}

// The pattern table laid over the canvas in cells of P1 x P2 pixels: the four
// lattice corners around the pixel, each weighted by 1 - its distance (plus
// P5 / 1000, limited to 0..1), summed and halved.
void ContourTiles(LevelCall& c) {
  const LevelParams p = Params(c);
  const CustomNoiseTable& t = ContourTableForLevel(c);
  const float u = static_cast<float>(FloatMod(CheckedQuotient(c.x, p.P1), t.width));
  const float v = static_cast<float>(FloatMod(CheckedQuotient(c.y, p.P2), t.height));
  // FloatMod keeps u in [0, w); the limits only guard the rounding at its top.
  const int i0 = std::clamp<int>(Floor(u), 0, t.width - 1);
  const int j0 = std::clamp<int>(Floor(v), 0, t.height - 1);
  const int i1 = i0 + 1 > t.width - 1 ? 0 : i0 + 1;
  const int j1 = j0 + 1 > t.height - 1 ? 0 : j0 + 1;
  const double adjust = p.P5 / 1000.0;
  float sum = 0.0f;
  for (const auto& [i, j] : {std::pair{i0, j0}, {i1, j0}, {i0, j1}, {i1, j1}}) {
    const float d = FMax(FMin(static_cast<float>(Distance(u, v, i, j) + adjust), 1.0f), 0.0f);
    sum = static_cast<float>(sum + (1.0 - d) * t.values[j * t.width + i]);
  }
  c.FuncResult = sum / 2.0f;
}

}  // namespace

void RegisterNoiseTextureEffects(EffectTable& t) {
  t.Set(39, Turbulence);
  t.Set(42, SpectralSynthesis);
  t.Set(43, FractionalBrownianMotion);
  t.Set(53, ContourTiles);
}

}  // namespace vm
