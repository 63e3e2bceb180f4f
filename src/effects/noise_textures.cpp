// Texture function generators: lattice-noise turbulence and fractional
// Brownian motion, a sum of cosines, and a small pattern table interpolated
// over the canvas. Positions and sums are kept as 32-bit floats, each new
// term computed wider and the sum rounded once per step; a zero scale is the
// division error. The first three keep the parts of a pixel's value that
// depend on its column or its row alone in per-level caches (see
// noise_textures.h), computed in the same steps as the plain form computes
// them, so both give the same bits.

#include "effects/noise_textures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "effects/coordinate_cache.h"
#include "effects/effect_level_helpers.h"
#include "effects/effect_table.h"
#include "effects/float_cosines.h"
#include "effects/lattice_noise.h"
#include "effects/noise_tables.h"
#include "effects/numeric_helpers.h"

namespace vm {
namespace {

// --- Lattice axes per column and per row ------------------------------------

// Turbulence and fBm scale both coordinates by one factor after every
// octave, so the lattice axes of a coordinate over the octaves depend on its
// start value, the factor and the hash spread only.
constexpr int kCachedOctaves = 10;  // every octave of fBm; Turbulence beyond them computes afresh

struct OctaveKey {
  std::uint32_t start, factor;
  int spread;
  bool operator==(const OctaveKey&) const = default;
};

// The axes of p, p f, p f^2, ..., built as far as pixels have asked.
struct OctaveAxes {
  std::array<LatticeAxis, kCachedOctaves> axis{};
  int built = 0;
  float next = 0.0f;  // p f^built

  // Builds the axes of the first n octaves, as far as the coordinate stays
  // where an axis cannot fail: a failing octave is left to the caller, which
  // raises the error in its place in the sum.
  void Reach(int n, float factor, int spread) {
    for (const int last = std::min(n, kCachedOctaves); built < last && LatticeAxisIsPlain(next); ++built) {
      axis[built] = LatticeAxisAt(next, spread);
      next *= factor;
    }
  }
};

using OctaveAxisCache = CoordinateCache<OctaveKey, OctaveAxes>;

// The one-coordinate terms of "Spectral Synth." (see there), for steps up to kCachedSteps.
constexpr int kCachedSteps = 16;

struct SpectralAxis {
  float first = 0.0f;  // cosine((p + phase0) * f0), the term of step 0
  std::array<float, kCachedSteps>
      phase{};  // cosine(f_i * p) * weight, handed to the other coordinate's term of step i + 1
  int built = 0;
};

using SpectralAxisCache = CoordinateCache<std::uint32_t, SpectralAxis>;

// One coordinate of "Contour Tiles": its place u in the pattern, the lattice
// columns (or rows) i0 and i1 on either side and the squares of its
// distances to them, the parts of the corner distances that depend on this
// coordinate alone.
struct ContourAxis {
  float u = 0.0f;
  int i0 = 0, i1 = 0;
  double square0 = 0.0, square1 = 0.0;
};

// The axis of a coordinate in cells of `scale` pixels over a pattern `side` cells long.
ContourAxis ContourAxisAt(std::int16_t coordinate, std::int16_t scale, int side) {
  ContourAxis a;
  a.u = static_cast<float>(FloatMod(CheckedQuotient(coordinate, scale), side));
  // FloatMod keeps u in [0, side); the limits only guard the rounding at its top.
  a.i0 = std::clamp<int>(Floor(a.u), 0, side - 1);
  a.i1 = a.i0 + 1 > side - 1 ? 0 : a.i0 + 1;
  const double d0 = static_cast<double>(a.u) - a.i0, d1 = static_cast<double>(a.u) - a.i1;
  a.square0 = d0 * d0;
  a.square1 = d1 * d1;
  return a;
}

struct ContourKey {
  std::int16_t coordinate, scale;
  int side;
  bool operator==(const ContourKey&) const = default;
};

using ContourAxisCache = CoordinateCache<ContourKey, ContourAxis>;

// Each level keeps its own caches, so levels with different parameters do not
// evict each other's rows and columns. They are per thread, not per module:
// every slot is keyed by all its value depends on, so modules drawing on one
// thread after another share them safely, and modules on threads of their
// own never touch another's. The module's state cannot hold them: state/ is
// below effects/.
struct LevelCaches {
  OctaveAxisCache columns, rows;
  SpectralAxisCache spectralColumns, spectralRows;
  ContourAxisCache contourColumns, contourRows;
};

LevelCaches& CachesOf(int level) {
  thread_local std::array<LevelCaches, kEffectLevels> caches;
  return caches[level];
}

// Where the octave axes of a pixel come from: computed afresh every octave
// (the plain reference) or read from the level's column and row caches.
class FreshAxes {
 public:
  FreshAxes(LevelCall&, float, float, float, int, int, int) {}
  static LatticeAxis X(int, float p, int spread) { return LatticeAxisAt(p, spread); }
  static LatticeAxis Y(int, float p, int spread) { return LatticeAxisAt(p, spread); }
  // Turbulence's octave k, divided by its divisor 2^k.
  static double Halved(int, float noise, double divisor) { return noise / divisor; }
};

class CachedAxes {
  static constexpr auto kHalfPowers = [] {
    std::array<double, kCachedOctaves> h{};
    double v = 1.0;
    for (double& e : h) {
      e = v;
      v /= 2;
    }
    return h;
  }();

 public:
  CachedAxes(LevelCall& c, float px, float py, float factor, int mx, int my, int octaves)
      : x_(Fetch(CachesOf(c.i).columns, c.x, px, factor, mx, octaves)),
        y_(Fetch(CachesOf(c.i).rows, c.y, py, factor, my, octaves)) {}
  // Octave k at coordinate p (the start value times factor^k).
  LatticeAxis X(int k, float p, int spread) const { return k < x_.built ? x_.axis[k] : LatticeAxisAt(p, spread); }
  LatticeAxis Y(int k, float p, int spread) const { return k < y_.built ? y_.axis[k] : LatticeAxisAt(p, spread); }
  // Dividing by 2^k and multiplying by 2^-k round the same real number, so
  // they give the same double while 2^k is finite (k < 1024): the cached
  // octaves multiply, which is several times quicker.
  static double Halved(int k, float noise, double divisor) {
    return k < kCachedOctaves ? noise * kHalfPowers[k] : noise / divisor;
  }

 private:
  static const OctaveAxes& Fetch(OctaveAxisCache& cache, int coordinate, float start, float factor, int spread,
                                 int octaves) {
    OctaveAxes& a =
        cache.Get(coordinate, OctaveKey{FloatBits(start), FloatBits(factor), spread}, [start](OctaveAxes& v) {
          v.built = 0;
          v.next = start;
        });
    a.Reach(octaves, factor, spread);
    return a;
  }
  const OctaveAxes& x_;
  const OctaveAxes& y_;
};

// --- The effects ------------------------------------------------------------

// F = sum over i = 1..P3 of LatticeNoise(p) / 2^(i - 1), p = ((x + P4) / P1,
// (y + P5) / P2) doubled after each term. Away from the origin p leaves the
// 32-bit range (the invalid-float error) within some 50 terms; at the origin
// all P3 terms run, up to a millisecond for one level call, so every 1024th
// term checks the cycle's deadline.
template <class Axes>
void Turbulence(LevelCall& c) {
  const LevelParams p = Params(c);
  const NoiseTableView table = NoiseTableForLevel(c);
  float px = static_cast<float>(CheckedQuotient(Wrap16(c.x + p.P4), p.P1));
  float py = static_cast<float>(CheckedQuotient(Wrap16(c.y + p.P5), p.P2));
  const int mx = LatticeSpread(table.size, 92), my = LatticeSpread(table.size, 196);
  const Axes axes(c, px, py, 2.0f, mx, my, p.P3);
  float sum = 0.0f;
  double divisor = 1.0;
  for (int i = 1; i <= p.P3; ++i) {
    if ((i & 1023) == 0) c.m.Cancel.ThrowIfAbandoned();
    const LatticeAxis ax = axes.X(i - 1, px, mx);
    const LatticeAxis ay = axes.Y(i - 1, py, my);
    sum = static_cast<float>(sum + axes.Halved(i - 1, LatticeBlend(ax, ay, table), divisor));
    divisor *= 2.0;
    px *= 2.0f;
    py *= 2.0f;
  }
  c.FuncResult = sum;
}

// F = sum over min(P5, 10) octaves of LatticeNoise(p) * IntPower(f, -H), with
// H = P3 / 1000 and p = (x / P1, y / P2) and the frequency f (from 1) both
// multiplied by the gap P4 / 1000 after each term.
template <class Axes>
void FractionalBrownianMotion(LevelCall& c) {
  const LevelParams p = Params(c);
  const NoiseTableView table = NoiseTableForLevel(c);
  float px = static_cast<float>(CheckedQuotient(c.x, p.P1));
  float py = static_cast<float>(CheckedQuotient(c.y, p.P2));
  const float h = static_cast<float>(p.P3 / 1000.0);
  const float gap = static_cast<float>(p.P4 / 1000.0);
  const int octaves = Min(p.P5, 10);
  const int mx = LatticeSpread(table.size, 64), my = LatticeSpread(table.size, 192);
  const Axes axes(c, px, py, gap, mx, my, octaves);
  float sum = 0.0f, frequency = 1.0f;
  for (int i = 0; i < octaves; ++i) {
    const float weight = static_cast<float>(IntPower(frequency, -h));
    const LatticeAxis ax = axes.X(i, px, mx);
    const LatticeAxis ay = axes.Y(i, py, my);
    sum = static_cast<float>(sum + static_cast<double>(LatticeBlend(ax, ay, table)) * weight);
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

float Cosine(float v) { return FloatCosine(v); }

// The frequencies of "Spectral Synth." at step i: the same for every pixel.
struct SpectralFrequencies {
  static constexpr float kX0 = 0.144513262065f, kY0 = 0.131946891451f;
  static float NextX(float fx, float step) { return fx * (step * 0.1f + 1.9f); }
  static float NextY(float fy, float step) { return fy * (step * 0.08f + 2.2f); }
  std::array<float, kCachedSteps> x{}, y{};
  SpectralFrequencies() {
    float fx = kX0, fy = kY0;
    for (int i = 0; i < kCachedSteps; ++i) {
      x[i] = fx;
      y[i] = fy;
      fx = NextX(fx, static_cast<float>(i));
      fy = NextY(fy, static_cast<float>(i));
    }
  }
};

// The weights of the phases a coordinate hands to the other's next term.
constexpr float kRowPhaseWeight = 1.41371669412f, kColumnPhaseWeight = 1.72787595947f;
constexpr float kStartPhaseX = 0.9f, kStartPhaseY = 0.7f;

// Where the one-coordinate terms of a pixel come from: computed afresh (the
// plain reference) or read from the level's column and row caches. XTerm(i,
// ...) is step i's cosine of x with the row's phase; RowPhase(i, ...) the
// phase y hands to step i + 1.
class FreshSpectralTerms {
 public:
  FreshSpectralTerms(LevelCall&, float, float, std::int64_t) {}
  static float XTerm(std::int64_t, float px, float phx, float fx) { return Cosine((px + phx) * fx); }
  static float YTerm(std::int64_t, float py, float phy, float fy) { return Cosine((py + phy) * fy); }
  static float RowPhase(std::int64_t, float py, float fy) { return Cosine(fy * py) * kRowPhaseWeight; }
  static float ColumnPhase(std::int64_t, float px, float fx) { return Cosine(fx * px) * kColumnPhaseWeight; }
};

class CachedSpectralTerms {
 public:
  // The terms of steps 1 .. min(n, kCachedSteps) - 1 are known before the
  // sum starts (their phases come from the caches), so their cosines are
  // taken together.
  CachedSpectralTerms(LevelCall& c, float px, float py, std::int64_t steps)
      : x_(Fetch(CachesOf(c.i).spectralColumns, c.x, px, kStartPhaseX, &SpectralFrequencies::x, kColumnPhaseWeight,
                 steps)),
        y_(Fetch(CachesOf(c.i).spectralRows, c.y, py, kStartPhaseY, &SpectralFrequencies::y, kRowPhaseWeight, steps)),
        batched_(static_cast<int>(std::clamp<std::int64_t>(steps, 1, kCachedSteps))) {
    const SpectralFrequencies& f = Frequencies();
    std::array<float, 2 * (kCachedSteps - 1)> arguments;
    for (int i = 1; i < batched_; ++i) {
      arguments[2 * (i - 1)] = (px + y_.phase[i - 1]) * f.x[i];
      arguments[2 * (i - 1) + 1] = (py + x_.phase[i - 1]) * f.y[i];
    }
    FloatCosines(arguments.data(), cosines_.data(), 2 * (batched_ - 1));
  }
  // Step 0's term depends on its own coordinate only; later steps' on both.
  float XTerm(std::int64_t i, float px, float phx, float fx) const {
    if (i == 0) return x_.first;
    return i < batched_ ? cosines_[2 * (i - 1)] : FreshSpectralTerms::XTerm(i, px, phx, fx);
  }
  float YTerm(std::int64_t i, float py, float phy, float fy) const {
    if (i == 0) return y_.first;
    return i < batched_ ? cosines_[2 * (i - 1) + 1] : FreshSpectralTerms::YTerm(i, py, phy, fy);
  }
  float RowPhase(std::int64_t i, float py, float fy) const {
    return i < y_.built ? y_.phase[i] : FreshSpectralTerms::RowPhase(i, py, fy);
  }
  float ColumnPhase(std::int64_t i, float px, float fx) const {
    return i < x_.built ? x_.phase[i] : FreshSpectralTerms::ColumnPhase(i, px, fx);
  }

 private:
  static const SpectralFrequencies& Frequencies() {
    static const SpectralFrequencies f;
    return f;
  }
  using AxisFrequencies = std::array<float, kCachedSteps> SpectralFrequencies::*;
  static const SpectralAxis& Fetch(SpectralAxisCache& cache, int coordinate, float p, float startPhase,
                                   AxisFrequencies f, float weight, std::int64_t steps) {
    const std::array<float, kCachedSteps>& fs = Frequencies().*f;
    SpectralAxis& a = cache.Get(coordinate, FloatBits(p), [&](SpectralAxis& v) {
      v.first = Cosine((p + startPhase) * fs[0]);
      v.built = 0;
    });
    for (const std::int64_t last = std::min<std::int64_t>(steps, kCachedSteps); a.built < last; ++a.built)
      a.phase[a.built] = Cosine(fs[a.built] * p) * weight;
    return a;
  }
  const SpectralAxis& x_;
  const SpectralAxis& y_;
  int batched_;  // steps below it have their cosines here
  std::array<float, 2 * (kCachedSteps - 1)> cosines_;
};

// A sum of n = (first P6 number + 5) products of cosines in x and y whose
// frequencies grow and amplitudes decay; every step in 32-bit floats.
// F = FClamp(sum, 0, 1) * P3.
template <class Terms>
void SpectralSynthesis(LevelCall& c) {
  const LevelParams p = Params(c);
  const std::int64_t n = FirstListNumber(c) + 5;
  const float px = static_cast<float>(CheckedQuotient(c.x, p.P1)) + 13.0f;
  const float py = static_cast<float>(CheckedQuotient(c.y, p.P2)) + 96.0f;
  const float shift = static_cast<float>(p.P4 / 1000.0) + 0.5f;
  const float decay = static_cast<float>(p.P5 / 1000.0) + 0.707f;
  const Terms terms(c, px, py, n);
  float phx = kStartPhaseX, phy = kStartPhaseY, fx = SpectralFrequencies::kX0, fy = SpectralFrequencies::kY0;
  float amp = 0.3f, sum = 0.0f;
  // The frequencies grow at least 1.9 times a step, so within about 140 steps
  // they overflow and the sum becomes NaN, which no later step can change:
  // stopping there keeps a huge count from running for hours.
  for (std::int64_t i = 0; i < n && !std::isnan(sum); ++i) {
    const float cx = (terms.XTerm(i, px, phx, fx) + shift) * amp;
    const float cy = (terms.YTerm(i, py, phy, fy) + shift) * amp;
    sum += cx * cy;
    phx = terms.RowPhase(i, py, fy);
    phy = terms.ColumnPhase(i, px, fx);
    const float step = static_cast<float>(i);
    fx = SpectralFrequencies::NextX(fx, step);
    fy = SpectralFrequencies::NextY(fy, step);
    amp *= decay;
  }
  c.FuncResult = FClamp(sum, 0.0f, 1.0f) * p.P3;
}

// Where the axes of a pixel come from: computed afresh (the plain reference)
// or read from the level's column and row caches.
struct FreshContourAxes {
  static ContourAxis X(LevelCall& c, std::int16_t scale, int side) { return ContourAxisAt(c.x, scale, side); }
  static ContourAxis Y(LevelCall& c, std::int16_t scale, int side) { return ContourAxisAt(c.y, scale, side); }
};

struct CachedContourAxes {
  static const ContourAxis& X(LevelCall& c, std::int16_t scale, int side) {
    return Fetch(CachesOf(c.i).contourColumns, c.x, scale, side);
  }
  static const ContourAxis& Y(LevelCall& c, std::int16_t scale, int side) {
    return Fetch(CachesOf(c.i).contourRows, c.y, scale, side);
  }
  static const ContourAxis& Fetch(ContourAxisCache& cache, std::int16_t coordinate, std::int16_t scale, int side) {
    return cache.Get(coordinate, ContourKey{coordinate, scale, side},
                     [&](ContourAxis& a) { a = ContourAxisAt(coordinate, scale, side); });
  }
};

// The pattern table laid over the canvas in cells of P1 x P2 pixels: the four
// lattice corners around the pixel, each weighted by 1 - its distance (plus
// P5 / 1000, limited to 0..1), summed and halved. The distance is
// sqrt(dx^2 + dy^2) of the float positions, formed in double precision.
template <class Axes>
void ContourTiles(LevelCall& c) {
  const LevelParams p = Params(c);
  const CustomNoiseTable& t = ContourTableForLevel(c);
  const ContourAxis& x = Axes::X(c, p.P1, t.width);
  const ContourAxis& y = Axes::Y(c, p.P2, t.height);
  const double adjust = p.P5 / 1000.0;
  float sum = 0.0f;
  auto corner = [&](int i, double dx2, int j, double dy2) {
    const float distance = static_cast<float>(std::sqrt(dx2 + dy2));
    const float d = FMax(FMin(static_cast<float>(distance + adjust), 1.0f), 0.0f);
    sum = static_cast<float>(sum + (1.0 - d) * t.values[j * t.width + i]);
  };
  corner(x.i0, x.square0, y.i0, y.square0);
  corner(x.i1, x.square1, y.i0, y.square0);
  corner(x.i0, x.square0, y.i1, y.square1);
  corner(x.i1, x.square1, y.i1, y.square1);
  c.FuncResult = sum / 2.0f;
}

}  // namespace

void RegisterNoiseTextureEffects(EffectTable& t) {
  t.Set(39, Turbulence<CachedAxes>);
  t.Set(42, SpectralSynthesis<CachedSpectralTerms>);
  t.Set(43, FractionalBrownianMotion<CachedAxes>);
  t.Set(53, ContourTiles<CachedContourAxes>);
}

void RegisterPlainNoiseTextureEffects(EffectTable& t) {
  t.Set(39, Turbulence<FreshAxes>);
  t.Set(42, SpectralSynthesis<FreshSpectralTerms>);
  t.Set(43, FractionalBrownianMotion<FreshAxes>);
  t.Set(53, ContourTiles<FreshContourAxes>);
}

}  // namespace vm
