/*
 * Checks lattice noise against hand-worked values and a slow reference formula, then checks the
 * four effects built on noise tables through single level calls. SetKind fills the settings of one
 * level and F runs that level for a pixel and returns its result. The custom table lives in
 * m.Draw.CustomNoise and is shared by the levels; ctx().NoiseTableBuilt marks it as filled, so a
 * test that changes the list or pattern must clear that flag before the next call. Random entries
 * are predicted by a second generator with the same seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "draw/draw_round.h"
#include "effects/lattice_noise.h"
#include "effects/level_call_fixture.h"
#include "effects/noise_tables.h"
#include "effects/numeric_helpers.h"
#include "engine/run_commands.h"

namespace vm {
namespace {

// The values are effect kind numbers: they are stored as a level's type and index kEffectNames, so
// they must agree with the effect table.
enum Kind { kTurbulence = 39, kSpectral = 42, kFbm = 43, kContour = 53 };

// Floor(frac(k * 0.6180339) * spread), computed apart from the effect.
int Hash(int k, int spread) {
  // Subtracting the floor keeps the fraction positive for negative k as well: -7 gives -4.326,
  // whose fraction is 0.674, and with a spread of 235 the hash is 158.
  const double v = k * 0.6180339;
  return static_cast<int>(std::floor((v - std::floor(v)) * spread));
}

template <std::size_t N>
NoiseTableView View(const std::array<float, N>& t) {
  // The view holds only a pointer and a size, so the array must outlive it.
  return {t.data(), static_cast<int>(N)};
}

std::array<float, 256> IndexTable() {
  // Each entry equals its own index, so a noise value read at a lattice point tells which entry
  // was picked.
  std::array<float, 256> t{};
  for (int k = 0; k < 256; ++k) t[k] = static_cast<float>(k);
  return t;
}

TEST(LatticeNoise, AtALatticePointIsThatPointsEntry) {
  const auto table = IndexTable();
  for (const auto& [x, y] : {std::pair{0, 0}, {3, 5}, {-7, 12}, {100, -40}, {511, 300}}) {
    // The mask brings the sum back into the table: for (-7, 12) the hashes are 158 and 208, and
    // 366 & 255 is entry 110.
    const int expected = (Hash(x, 235) + Hash(y, 501)) & 255;  // 256 x 0.92 and 256 x 1.96, truncated
    EXPECT_EQ(LatticeNoise(x, y, View(table), 92, 196), static_cast<float>(expected)) << x << ", " << y;
  }
}

TEST(LatticeNoise, BlendsTheCornersWithAnEasedWeight) {
  const auto table = IndexTable();
  const float c00 = LatticeNoise(3, 5, View(table), 64, 192);
  const float c10 = LatticeNoise(4, 5, View(table), 64, 192);
  // y lies on the lattice, so its weight is 0 and just the two corners along x take part. The sum
  // is formed in double and narrowed once, which the exact comparison depends on.
  EXPECT_EQ(LatticeNoise(3.5f, 5, View(table), 64, 192), static_cast<float>(0.5 * c00 + 0.5 * c10));
  // s(0.25) = 0.125, s(0.75) = 0.875.
  EXPECT_EQ(LatticeNoise(3.25f, 5, View(table), 64, 192), static_cast<float>(0.875 * c00 + 0.125 * c10));
  EXPECT_EQ(LatticeNoise(3.75f, 5, View(table), 64, 192), static_cast<float>(0.125 * c00 + 0.875 * c10));
}

TEST(LatticeNoise, ACustomTableIsMaskedNotReduced) {
  // A size of 100 gives the mask 99, which is 64 + 32 + 2 + 1. Only sums of these four bits can be
  // reached, hence 16 entries: 0-3, 32-35, 64-67 and 96-99. A remainder by 100 would reach others,
  // such as entry 4.
  std::array<float, 100> table{};
  for (int k = 0; k < 100; ++k) table[k] = static_cast<float>(k);
  std::set<int> reached;
  for (int y = -50; y < 50; ++y)
    for (int x = -50; x < 50; ++x) reached.insert(static_cast<int>(LatticeNoise(x, y, View(table), 92, 196)));
  for (int k : reached) EXPECT_TRUE(k % 32 < 4) << k;
  EXPECT_EQ(reached.size(), 16u);
}

// The lattice formula step by step with the checked Floor, as the reference
// for the faster hashing of the effect.
float ReferenceLatticeNoise(float px, float py, const float* table, int size, int kx, int ky) {
  const int mx = Trunc(size * (kx / 100.0)), my = Trunc(size * (ky / 100.0));
  // Floor wraps to 16 bits, so past that range px - ix is no longer a fraction. For px = 32768.5,
  // ix is -32768 and the difference is 65536.5; ease then returns a large negative weight, and the
  // effect has to give the same result.
  const int ix = Floor(px), iy = Floor(py);
  auto frac = [](double v) { return v - Floor(v); };
  const double a = 0.6180339;
  // The neighbour cell wraps too: after 32767 comes -32768, and that number is hashed, not 32768.
  const int hx0 = Floor(frac(ix * a) * mx), hx1 = Floor(frac(Wrap16(ix + 1) * a) * mx);
  const int hy0 = Floor(frac(iy * a) * my), hy1 = Floor(frac(Wrap16(iy + 1) * a) * my);
  const float c00 = table[(hx0 + hy0) & (size - 1)], c01 = table[(hx0 + hy1) & (size - 1)];
  const float c10 = table[(hx1 + hy0) & (size - 1)], c11 = table[(hx1 + hy1) & (size - 1)];
  // The two halves meet at t = 0.5 with the value 0.5. The weight is narrowed to float before it
  // is used, and leaving that out would change the last bits of the result.
  auto ease = [](double t) { return static_cast<float>(t <= 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t)); };
  const float sx = ease(static_cast<float>(px - ix)), sy = ease(static_cast<float>(py - iy));
  return static_cast<float>((1.0 - sx) * (1.0 - sy) * c00 + (1.0 - sx) * sy * c01 + sx * (1.0 - sy) * c10 +
                            static_cast<double>(sx) * sy * c11);
}

TEST(LatticeNoise, MatchesTheStepByStepFormula) {
  RandomGenerator rng;
  rng.Seed(777);
  std::array<float, 256> table{};
  for (float& v : table) v = static_cast<float>(rng.RandomReal());
  for (int k = 0; k < 20000; ++k) {
    // Positions over the whole 16-bit range and past it, where the cell wraps.
    const float px = static_cast<float>((rng.RandomReal() - 0.5) * 140000.0);
    const float py = static_cast<float>((rng.RandomReal() - 0.5) * 140000.0);
    for (const int size : {100, 256})
      ASSERT_EQ(LatticeNoise(px, py, {table.data(), size}, 92, 196),
                ReferenceLatticeNoise(px, py, table.data(), size, 92, 196))
          << px << ", " << py << " size " << size;
  }
  // Positions somewhat past 16 bits wrap, but one past the 32-bit range, or a NaN, has no cell
  // number and must raise an error.
  EXPECT_THROW(LatticeNoise(3e9f, 0, View(table), 64, 192), FactoryError);
  EXPECT_THROW(LatticeNoise(0, std::nanf(""), View(table), 64, 192), FactoryError);
}

using NoiseTextures = test::LevelCallFixture;

TEST_F(NoiseTextures, TurbulenceSumsHalvedOctavesOfTheStandardTable) {
  RunModule(m);
  const NoiseTableView standard{m.NoiseTable.data(), 256};
  SetKind(kTurbulence, 20, 10, 0, 5, 7);
  EXPECT_EQ(F(33, 44), 0.0f);
  SetKind(kTurbulence, 20, 10, 2, 5, 7);
  // P4 and P5 are added to the pixel before the division by P1 and P2: (33 + 5) / 20 = 1.9 and (44
  // + 7) / 10 = 5.1. The second octave reads at 3.8 and 10.2 with half the weight.
  const float px = 38 / 20.0f, py = 51 / 10.0f;
  const float expected =
      LatticeNoise(px, py, standard, 92, 196) + LatticeNoise(2 * px, 2 * py, standard, 92, 196) / 2.0f;
  EXPECT_EQ(F(33, 44), expected);
}

TEST_F(NoiseTextures, TurbulenceIsTheSameInEveryRun) {
  SetKind(kTurbulence, 37, 23, 6, 1, 1);
  RunModule(m);
  std::vector<float> first;
  for (int x = 0; x < 60; x += 7) first.push_back(F(x, x / 2));
  RunModule(m);
  std::vector<float> second;
  for (int x = 0; x < 60; x += 7) second.push_back(F(x, x / 2));
  EXPECT_EQ(first, second);
  // Guards against an empty success: two runs that gave one constant value everywhere would also
  // compare equal.
  EXPECT_NE(std::set<float>(first.begin(), first.end()).size(), 1u);
}

// At the origin every octave runs: one level call of this takes about a
// millisecond, yet it still reaches the cycle's deadline check.
TEST_F(NoiseTextures, TurbulenceOfThousandsOfOctavesStopsAtAPassedDeadline) {
  RunModule(m);
  SetKind(kTurbulence, 1, 1, 32767, 0, 0);
  // The deadline is the present moment, so it has passed by the time the call reads the clock, and
  // the exception has to come from a check made inside that call.
  m.Cancel.AbandonAt(CycleCancel::Clock::now());
  EXPECT_THROW(Call(0, 0), CycleAbandoned);
}

TEST_F(NoiseTextures, CustomTableIsBuiltOncePerRoundFromP6ThenRandom) {
  m.Rng.Seed(4321);
  SetKind(kTurbulence, 10, 10, 1, 0, 0, "500 250");
  F(3, 3);
  const CustomNoiseTable& t = m.Draw.CustomNoise;
  // Same seed, same draws: the list fills entries 0 and 1 as thousandths, and the other 98 take
  // one Random(999) each, in index order.
  RandomGenerator expected;
  expected.Seed(4321);
  EXPECT_EQ(t.values[0], 0.5f);
  EXPECT_EQ(t.values[1], 0.25f);
  for (int k = 2; k < 100; ++k) ASSERT_EQ(t.values[k], static_cast<float>(expected.Random(999) / 1000.0)) << k;
  EXPECT_EQ(+ctx().NoiseTableBuilt, 1);
  // An unchanged seed shows that the second call drew nothing, and so did not build the table
  // again.
  const std::uint32_t seedAfterBuild = m.Rng.seed();
  F(4, 9);
  EXPECT_EQ(m.Rng.seed(), seedAfterBuild);
  ctx().NoiseTableBuilt = 0;  // a new round
  F(4, 9);
  EXPECT_NE(m.Rng.seed(), seedAfterBuild);
}

TEST_F(NoiseTextures, EachDrawingRoundBuildsTheCustomTableOnce) {
  TFactorySettings& s = settings();
  s.DrawMode = 7;  // "Filled Box"
  s.Effect1Type[0] = kTurbulence;
  s.Effect1Percent1.value[0] = 10;
  s.Effect1Percent2.value[0] = 10;
  s.Effect1Percent3.value[0] = 2;
  s.Effect1Percent6[0].set("500 250");
  factory->rec().Colors.ColorLifeLength = factory->rec().Colors.ColorLifeCountdown = 200;
  m.Rng.Seed(99);
  // This generator is not seeded again between the rounds, so after round 2 the module must have
  // made exactly 2 x 98 draws. Any other draw from m.Rng during a round would fail the comparison
  // too.
  RandomGenerator expected;
  expected.Seed(99);
  for (int round = 1; round <= 2; ++round) {
    DrawRound(m, 0, 0, 0, 0, 19, 9, *factory, true, false);
    for (int k = 2; k < 100; ++k) expected.Random(999);  // 98 entries past the two listed, once for 200 pixels
    EXPECT_EQ(m.Rng.seed(), expected.seed()) << "round " << round;
  }
}

TEST_F(NoiseTextures, LevelsShareTheFirstBuiltTableButAnEmptyP6ReadsTheStandardOne) {
  RunModule(m);
  SetKind(kTurbulence, 10, 10, 1, 0, 0, "100", 1);
  SetKind(kFbm, 10, 10, 500, 500, 1, "900", 2);
  std::array<float, 100> expected{};
  expected.fill(0.1f);
  // Level 1 is called first, so its list "100" fills the shared table. Level 2 then reads 0.1
  // although its own list would have given 0.9.
  F(0, 0, 0, 0, 0, 1);
  // The table holds 0.1 then random entries; at the origin both lattice hashes are 0, so entry 0 is read.
  EXPECT_EQ(m.Draw.CustomNoise.values[0], 0.1f);
  EXPECT_EQ(F(0, 0, 0, 0, 0, 2), 0.1f);
  SetKind(kFbm, 10, 10, 500, 500, 1, "", 2);
  EXPECT_EQ(F(0, 0, 0, 0, 0, 2), m.NoiseTable[0]);
}

TEST_F(NoiseTextures, FbmWeightsAreTheFrequenciesAndOctavesStopAtTen) {
  RunModule(m);
  const NoiseTableView standard{m.NoiseTable.data(), 256};
  // P3 = 500 stands for an exponent of 0.5, which is rounded up to 1: the second octave weighs
  // 0.5, not 0.5 to the power 0.5, about 0.707.
  SetKind(kFbm, 7, 9, 500, 500, 2);
  const float px = 30 / 7.0f, py = 40 / 9.0f;
  EXPECT_EQ(F(30, 40),
            LatticeNoise(px, py, standard, 64, 192) + LatticeNoise(px * 0.5f, py * 0.5f, standard, 64, 192) * 0.5f);
  // H = 2: the weight of octave i is (gap^i)^2.
  SetKind(kFbm, 7, 9, -2000, 500, 2);
  EXPECT_EQ(F(30, 40),
            LatticeNoise(px, py, standard, 64, 192) + LatticeNoise(px * 0.5f, py * 0.5f, standard, 64, 192) * 0.25f);
  auto fbm = [&](int octaves) {
    SetKind(kFbm, 3, 3, 300, 1900, octaves);
    return F(31, 17);
  };
  // Equal results for 20 and 10 show the cap; the difference between 10 and 9 shows that it is not
  // lower. Without octaves the sum stays 0.
  EXPECT_EQ(fbm(20), fbm(10));
  EXPECT_NE(fbm(10), fbm(9));
  EXPECT_EQ(fbm(0), 0.0f);
}

TEST_F(NoiseTextures, SpectralSynthesisStaysWithinZeroAndStrength) {
  // The number of terms is 5 plus the value in P6, so "-5" leaves none and the result is 0. The
  // lists below give 5, 8 and 30 terms.
  SetKind(kSpectral, 30, 20, 400, 100, 50, "-5");
  EXPECT_EQ(F(10, 10), 0.0f);
  for (const std::string p6 : {"", "3", "25"}) {
    SetKind(kSpectral, 30, 20, 400, 300, 200, p6);
    for (int y = 0; y < 150; y += 9)
      for (int x = 0; x < 200; x += 11) {
        const float f = F(x, y);
        ASSERT_GE(f, 0.0f) << p6 << " at " << x << ", " << y;
        ASSERT_LE(f, 400.0f) << p6 << " at " << x << ", " << y;
      }
  }
}

TEST_F(NoiseTextures, SpectralSynthesisOneTermByHand) {
  SetKind(kSpectral, 4, 8, 1000, 600, 0, "-4");
  // "-4" leaves one term. The scaled pixel is shifted by fixed offsets, giving px = 14.5 and py =
  // 97.5, and P4 = 600 enters the shift as 0.6.
  const float px = 6 / 4.0f + 13.0f, py = 12 / 8.0f + 96.0f;
  // The cosine is taken in double and narrowed at once; the remaining steps stay in float, in this
  // order, because the result is compared exactly.
  auto cosine = [](float v) { return static_cast<float>(std::cos(double{v})); };
  const float shift = 0.6f + 0.5f;
  const float cx = (cosine((px + 0.9f) * 0.144513262065f) + shift) * 0.3f;
  const float cy = (cosine((py + 0.7f) * 0.131946891451f) + shift) * 0.3f;
  EXPECT_EQ(F(6, 12), cx * cy * 1000);
  SetKind(kSpectral, 4, 8, 1000, 0, 0, "");
  const float fiveTerms = F(6, 12);
  SetKind(kSpectral, 4, 8, 1000, 0, 0, "0");
  EXPECT_EQ(F(6, 12), fiveTerms);
}

TEST_F(NoiseTextures, SpectralSynthesisWithAHugeCountEndsAsNaN) {
  // Adding 5 to this count still fits in 32 bits. The call has to come back with a NaN instead of
  // raising an error.
  SetKind(kSpectral, 4, 8, 1000, 0, 0, "2000000000");
  EXPECT_TRUE(std::isnan(F(6, 12)));
}

TEST_F(NoiseTextures, ContourPatternSixOnTheLattice) {
  // P3 picks the pattern, P4 is its modulus and P5 the distance adjustment. Pixel (30, 50) falls
  // on cell (3, 5), whose entry is 8 / 20 = 0.4, so the result is 0.2.
  SetKind(kContour, 10, 10, 6, 20, 0);
  // On a lattice point only its own corner is nearer than 1: half its entry.
  EXPECT_EQ(F(30, 50), static_cast<float>(8 / 20.0) / 2.0f);
  const CustomNoiseTable& t = m.Draw.CustomNoise;
  for (int j = 0; j < 10; ++j)
    for (int i = 0; i < 10; ++i) ASSERT_EQ(t.values[j * 10 + i], static_cast<float>((i + j) % 20 / 20.0)) << i << j;
  // Past the last column the right corner is column 0, far away.
  EXPECT_EQ(F(95, 0), 0.5f * t.values[9] / 2.0f);
  // The pattern wraps every 10 cells.
  EXPECT_EQ(F(130, 50), F(30, 50));
}

// The effect's formula step by step, with the float distance of the corners.
float ReferenceContourTiles(const CustomNoiseTable& t, int x, int y, int p1, int p2, int p5) {
  // Negative pixels wrap into the table: x = -7 with P1 = 10 gives -0.7, which becomes 9.3 for a
  // width of 10.
  const float u = static_cast<float>(FloatMod(x / double(p1), t.width));
  const float v = static_cast<float>(FloatMod(y / double(p2), t.height));
  // A remainder just below the width can round up to the width when narrowed to float; the clamp
  // then keeps the index inside the table.
  const int i0 = std::clamp<int>(Floor(u), 0, t.width - 1), j0 = std::clamp<int>(Floor(v), 0, t.height - 1);
  // Only the index wraps, not the distance. At u = 9.5 the right corner is column 0, which is 9.5
  // away and gets no weight. With a width of 1 both corners are the same column and its entry
  // counts twice.
  const int i1 = i0 + 1 > t.width - 1 ? 0 : i0 + 1, j1 = j0 + 1 > t.height - 1 ? 0 : j0 + 1;
  float sum = 0.0f;
  for (const auto& [i, j] : {std::pair{i0, j0}, {i1, j0}, {i0, j1}, {i1, j1}}) {
    // P5 is added in thousandths before the limits, so the weight 1 - d stays within 0 and 1 for
    // any P5.
    const float d = FMax(FMin(static_cast<float>(Distance(u, v, i, j) + p5 / 1000.0), 1.0f), 0.0f);
    sum = static_cast<float>(sum + (1.0 - d) * t.values[j * t.width + i]);
  }
  return sum / 2.0f;
}

TEST_F(NoiseTextures, ContourTilesMatchesTheStepByStepFormula) {
  for (const auto& [p1, p2, p5, list] : {std::tuple{10, 10, 0, ""},
                                         {7, -3, 250, ""},
                                         {-32768, 32767, -1500, ""},
                                         {3, 2, 32767, "2 3 100 200 300 400 500 600"},
                                         {1, 1, 0, "1 7"}}) {
    SetKind(kContour, p1, p2, 6, 20, p5, list);
    // The table of the previous case would stay in use otherwise. F(0, 0) then builds the new one,
    // which is copied for the reference.
    ctx().NoiseTableBuilt = 0;
    F(0, 0);
    const CustomNoiseTable t = m.Draw.CustomNoise;
    for (int y = -5; y < 40; y += 3)
      for (int x = -7; x < 90; x += 2)
        ASSERT_EQ(F(x, y), ReferenceContourTiles(t, x, y, p1, p2, p5)) << p1 << " " << p2 << " at " << x << ", " << y;
  }
}

TEST_F(NoiseTextures, ContourDistanceAdjustment) {
  SetKind(kContour, 10, 10, 6, 20, 250);
  // The adjustment turns the distance 0 into 0.25, so the corner keeps a weight of 0.75. The
  // neighbours, at 1 or more, still count nothing.
  EXPECT_EQ(F(30, 50), 0.75f * static_cast<float>(8 / 20.0) / 2.0f);
  SetKind(kContour, 10, 10, 6, 20, -1500);
  // Every corner nearer than 1.5 counts fully: at (3, 5) all four corners.
  const auto& v = m.Draw.CustomNoise.values;
  // The distances 0, 1, 1 and 1.414 all drop below 0 and are limited to it. The entries 8, 9, 9
  // and 10 twentieths add up to 1.8, and half of that is 0.9.
  EXPECT_EQ(F(30, 50), (v[53] + v[54] + v[63] + v[64]) / 2.0f);
}

// One expected entry, at column i and row j, of a pattern built with the modulus 20.
struct PatternCase {
  int algorithm, i, j;
  double entry;
};

TEST_F(NoiseTextures, ContourPatternAlgorithms) {
  const std::vector<PatternCase> cases = {
      {1, 1, 2, 27 % 20 / 20.0},
      {2, 1, 1, 32 % 20 / 20.0},
      {3, 1, 2, 9 / 20.0},
      {4, 0, 0, 0.0},
      {5, 2, 3, 36 % 20 / 20.0},
      {7, 2, 1, 4 / 20.0},
      {8, 3, 4, 12 / 20.0},
      {9, 0, 0, 4 / 20.0},
      {9, 1, 0, 4 / 20.0},
      {10, 2, 0, 128 % 20 / 20.0},
      {11, 3, 4, 7 / 40.0},
      {12, 1, 2, (1 + 32 % 20) / 40.0},
      {13, 3, 5, (9 + 25 % 20) / 40.0},
      {14, 2, 3, (16 + 81 % 20) / 40.0},
      {15, 1, 2, 13 / 20.0},
  };
  for (const PatternCase& p : cases) {
    // A fresh table for each case, so that no entry can be left over from the pattern before.
    CustomNoiseTable t;
    FillContourPattern(t, p.algorithm, 20);
    EXPECT_EQ(t.values[p.j * 10 + p.i], static_cast<float>(p.entry)) << "algorithm " << p.algorithm;
  }
}

TEST_F(NoiseTextures, ContourUnknownAlgorithmKeepsThePreviousEntries) {
  CustomNoiseTable t;
  t.values.fill(0.625f);
  t.width = 3;
  // Algorithm 16 writes no entries but the size is still set, so the width returns from 3 to 10.
  FillContourPattern(t, 16, 0);  // no division, so no error either
  EXPECT_EQ(t.values[42], 0.625f);
  EXPECT_EQ(t.width, 10);
}

TEST_F(NoiseTextures, ContourCustomListIsSizesThenValues) {
  SetKind(kContour, 10, 10, 0, 0, 0, "2 3 100 200 300 400 500 600");
  // Pixel (10, 20) gives u = 1 and v = 2, so index 2 * 2 + 1 = 5 with the value 600 / 1000 = 0.6,
  // halved at the end. The modulus of 0 does no harm, as the list replaces the pattern.
  EXPECT_EQ(F(10, 20), 0.3f);  // entry (1, 2) of a 2 x 3 table
  const CustomNoiseTable& t = m.Draw.CustomNoise;
  EXPECT_EQ(t.width, 2);
  EXPECT_EQ(t.height, 3);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(t.values[k], static_cast<float>((k + 1) * 100 / 1000.0)) << k;
  EXPECT_EQ(F(20, 0), F(0, 0));  // u wraps at the width
}

TEST_F(NoiseTextures, ContourCustomListLimitsSizesAndFillsWithRandom) {
  m.Rng.Seed(17);
  CustomNoiseTable t;
  // Sizes are limited to 1 through 10: 0 becomes 1 and 99 becomes 10. The list holds one value, so
  // nine entries are drawn at random.
  FillContourList(t, "0 99 5", m.Rng);
  EXPECT_EQ(t.width, 1);
  EXPECT_EQ(t.height, 10);
  EXPECT_EQ(t.values[0], 0.005f);
  RandomGenerator expected;
  expected.Seed(17);
  for (int k = 1; k < 10; ++k) EXPECT_EQ(t.values[k], static_cast<float>(expected.Random(999) / 1000.0)) << k;
  FillContourList(t, "   ", m.Rng);
  EXPECT_EQ(t.width * t.height, 100);
}

TEST_F(NoiseTextures, ContourTableIsBuiltOncePerRound) {
  SetKind(kContour, 10, 10, 6, 20, 0);
  const float first = F(30, 50);
  SetKind(kContour, 10, 10, 1, 20, 0);
  // The new algorithm has no effect yet, because the flag still marks the old table as built.
  EXPECT_EQ(F(30, 50), first);
  ctx().NoiseTableBuilt = 0;
  EXPECT_NE(F(30, 50), first);
}

TEST_F(NoiseTextures, BadListTokenIsTheConversionError) {
  SetKind(kTurbulence, 10, 10, 1, 0, 0, "12 x3");
  EXPECT_EQ(ErrorAt(0, 0), ErrorKind::Conversion);
}

struct ZeroCase {
  int kind, p1, p2, p3, p4;
  const char* p6;
};

TEST_F(NoiseTextures, ZeroScalesAndModulusAreTheDivisionError) {
  // Turbulence with 0 octaves is listed as well: the scale is divided by even when no octave is
  // summed.
  const std::vector<ZeroCase> cases = {
      {kTurbulence, 0, 10, 3, 0, ""}, {kTurbulence, 10, 0, 3, 0, ""}, {kTurbulence, 0, 10, 0, 0, ""},
      {kFbm, 0, 10, 500, 500, ""},    {kFbm, 10, 0, 500, 500, ""},    {kSpectral, 0, 10, 100, 0, ""},
      {kSpectral, 10, 0, 100, 0, ""}, {kContour, 0, 10, 6, 20, ""},   {kContour, 10, 0, 6, 20, ""},
      {kContour, 10, 10, 6, 0, ""},
  };
  RunModule(m);
  for (const ZeroCase& z : cases) {
    SetKind(z.kind, z.p1, z.p2, z.p3, z.p4, 0, z.p6);
    // Without this the contour case with modulus 0 would read the table built earlier and never
    // reach the division.
    ctx().NoiseTableBuilt = 0;
    EXPECT_EQ(ErrorAt(5, 5), ErrorKind::DivideByZero) << kEffectNames[z.kind] << " P1 " << z.p1 << " P2 " << z.p2;
  }
  // Algorithm 0 does not use the modulus, so a zero there is no error.
  SetKind(kContour, 10, 10, 0, 0, 0);
  ctx().NoiseTableBuilt = 0;
  EXPECT_EQ(ErrorAt(5, 5), std::nullopt);
}

}  // namespace
}  // namespace vm
