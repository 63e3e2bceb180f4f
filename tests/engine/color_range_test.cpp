/*
 * Checks how a factory's colour settings become a table of colours and how that table is stepped
 * through over the cycles. The ColorTable tests call RecalcColorRange on a bare settings block,
 * while the ColorCounters tests go through ResetColorRange and AdvanceFactoryCounters on a factory
 * in a module. Random draws are checked by running a second generator from the same seed: the same
 * number of draws in the same order must give equal values and equal final seeds. An added,
 * dropped or reordered draw therefore breaks these tests.
 */
#include "engine/color_range.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "cycle_test_support.h"
#include "draw/draw_round.h"
#include "engine/cycle_driver.h"
#include "engine/factory_reset.h"
#include "state/random.h"

namespace vm {
namespace {

// Red sits in the lowest byte, then green, then blue, and the top byte stays zero: Rgb(1, 2, 3) is
// 0x030201.
constexpr Colour Rgb(int r, int g, int b) {
  return static_cast<Colour>(r) | static_cast<Colour>(g) << 8 | static_cast<Colour>(b) << 16;
}
int Red(Colour c) { return static_cast<int>(c & 0xFF); }
int Channel(Colour c, int k) { return static_cast<int>((c >> (8 * k)) & 0xFF); }

struct ColorTable : ::testing::Test {
  ColorTable() {
    // Zeroed settings mean black colours without variance, so each test sets only what it is
    // about.
    std::memset(&c, 0, sizeof c);
    rng.Seed(99);
  }
  Colour Entry(int i) const { return c.ColorArray[i]; }
  TColorSettings c;
  RandomGenerator rng;
};

// The expected values fit steps of about 7.65, rounded: 8 after one step and 252 after 33. Entry
// 34 starts the next ramp at the full 255, which the first ramp never reaches itself, and 247
// follows it.
TEST_F(ColorTable, BlendedRampsStartAtTheirColourAndOnlyApproachTheNext) {
  c.BlendColors = 1;
  c.Element[1] = Rgb(255, 0, 0);
  RecalcColorRange(rng, c);
  EXPECT_EQ(Entry(0), 0u);
  EXPECT_EQ(Red(Entry(1)), 8);
  EXPECT_EQ(Red(Entry(33)), 252);
  EXPECT_EQ(Entry(34), Rgb(255, 0, 0));
  EXPECT_EQ(Red(Entry(35)), 247);
  EXPECT_EQ(Red(Entry(67)), 3);
  EXPECT_EQ(Entry(68), 0u);
  for (int i = 1; i <= 33; ++i) ASSERT_GT(Red(Entry(i)), Red(Entry(i - 1))) << i;
  // The mask takes in green, blue and the top byte, so a red ramp must not spill into them.
  for (int i = 0; i < kColorArraySize; ++i) ASSERT_EQ(Entry(i) & 0xFFFF00u, 0u) << i;
}

// Only the seventh colour is not black. Its ramp starts at entry 168 and the table ends 31 steps
// later, at about 31 x 7.65 = 237 of 255.
TEST_F(ColorTable, TheLastRampReachesAboutNinetyThreePercentOfColourSeven) {
  c.BlendColors = 1;
  c.Element[6] = Rgb(255, 255, 255);
  RecalcColorRange(rng, c);
  EXPECT_EQ(Entry(167), 0u);
  EXPECT_EQ(Entry(168), 0u);
  EXPECT_EQ(Entry(199), Rgb(237, 237, 237));
}

TEST_F(ColorTable, FlatBandsCoverTheirIndices) {
  c.BlendColors = 0;
  for (int k = 0; k < 7; ++k) c.Element[k] = Rgb(10 * (k + 1), 0, 0);
  RecalcColorRange(rng, c);
  // Each band runs from its own start up to the next one; the final 200 only closes the last band.
  // The first and last bands, with 18 and 16 entries, are about half as wide as the others.
  const int first[8] = {0, 18, 51, 84, 118, 151, 184, 200};
  for (int k = 0; k < 7; ++k)
    for (int i = first[k]; i < first[k + 1]; ++i) ASSERT_EQ(Red(Entry(i)), 10 * (k + 1)) << i;
}

TEST_F(ColorTable, VarianceDrawsRedGreenBlueForEachColourInTurn) {
  c.BlendColors = 0;
  c.Element[0] = Rgb(100, 150, 200);
  c.Variance[0] = 10;
  RandomGenerator expected;
  expected.Seed(99);
  RecalcColorRange(rng, c);
  // Random(20) - 10 lies between -10 and 9. The draws stand in separate statements because the
  // order in which function arguments are evaluated is not fixed.
  const int r = 100 + expected.Random(20) - 10;
  const int g = 150 + expected.Random(20) - 10;
  const int b = 200 + expected.Random(20) - 10;
  EXPECT_EQ(Entry(0), Rgb(r, g, b));
  // Three draws for each of the other six colours make 18. They happen even at variance 0, so a
  // table always costs 21 draws.
  for (int i = 3; i < 21; ++i) expected.Random(0);  // colours 2-7 draw too
  EXPECT_EQ(rng.seed(), expected.seed());
  EXPECT_EQ(+c.Element[0], Rgb(100, 150, 200));  // the chosen colour stays
}

TEST_F(ColorTable, FullVarianceOnMidGreyReachesBothEndsOfEveryChannel) {
  c.BlendColors = 0;
  c.Element[0] = Rgb(128, 128, 128);
  c.Variance[0] = 255;
  int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
  for (int n = 0; n < 400; ++n) {
    RecalcColorRange(rng, c);
    for (int k = 0; k < 3; ++k) {
      low[k] = std::min(low[k], Channel(Entry(0), k));
      high[k] = std::max(high[k], Channel(Entry(0), k));
    }
  }
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(low[k], 0) << k;
    EXPECT_EQ(high[k], 255) << k;
  }
}

// Blocks loaded from files may hold any bytes: building the table stays defined.
TEST_F(ColorTable, AnyBytesInTheBlockBuildATable) {
  RandomGenerator bytes;
  bytes.Seed(7);
  auto* raw = reinterpret_cast<std::uint8_t*>(&c);
  for (int trial = 0; trial < 300; ++trial) {
    for (std::size_t i = 0; i < sizeof c; ++i) raw[i] = static_cast<std::uint8_t>(bytes.Random(256));
    RecalcColorRange(rng, c);
    // The colours may carry a filled top byte in the raw block, but the table entries must not.
    for (int i = 0; i < kColorArraySize; ++i) ASSERT_EQ(Entry(i) >> 24, 0u);
  }
}

struct ColorCounters : test::CycleFixture {
  // A factory in its on phase for good (LifeOn 1, LifeOff 0).
  ColorCounters() : f(AddFactory()) { f.rec().Settings.LifeOnLeft = 1; }
  TColorSettings& C() { return f.rec().Colors; }
  // Entry i of the table holds red i, so the round colour names its index.
  void NumberTheEntries() {
    for (int i = 0; i < kColorArraySize; ++i) C().ColorArray[i] = static_cast<Colour>(i);
  }
  // The round colour's index in each of n cycles, the first right after the restart.
  std::vector<int> Indices(int n) {
    std::vector<int> out;
    // The colour is read before the counters advance, so the first index belongs to the state
    // right after the restart.
    for (int cycle = 1; cycle <= n; ++cycle) {
      out.push_back(RoundColour(C()).r);
      AdvanceFactoryCounters(m, f, cycle);
    }
    return out;
  }
  TFactory& f;
};

TEST_F(ColorCounters, LifeZeroMeansTwoHundredCyclesOneEntryEach) {
  C().Life.value = 0;
  ResetColorRange(m, f);
  EXPECT_EQ(+C().ColorLifeLength, 200);
  EXPECT_EQ(+C().ColorLifeCountdown, 200);
  NumberTheEntries();
  const std::vector<int> indices = Indices(200);
  for (int k = 0; k < 200; ++k) ASSERT_EQ(indices[k], k);
  // The 200th advance ends the colour life. The rebuilt table replaces the numbered entries, which
  // is why entry 1 no longer holds 1.
  EXPECT_EQ(+C().ColorLifeCountdown, 200);  // restarted with a new table
  EXPECT_NE(+C().ColorArray[1], 1u);
}

TEST_F(ColorCounters, LifeFourHundredUsesEachEntryForTwoCycles) {
  C().Life.value = 400;
  ResetColorRange(m, f);
  NumberTheEntries();
  // A life of 400 cycles spread over 200 entries gives two cycles to each.
  EXPECT_EQ(Indices(6), (std::vector<int>{0, 0, 1, 1, 2, 2}));
}

TEST_F(ColorCounters, LifeOneRebuildsTheTableEveryCycle) {
  C().Life.value = 1;
  C().Variance[0] = 50;
  ResetColorRange(m, f);
  RandomGenerator expected;
  // The seed is copied after the restart, so only the three rebuilds that follow are counted, at
  // 21 draws each.
  expected.Seed(m.Rng.seed());
  for (int cycle = 1; cycle <= 3; ++cycle) {
    AdvanceFactoryCounters(m, f, cycle);
    EXPECT_EQ(RoundColour(C()).r, Red(C().ColorArray[0]));  // always the first entry
  }
  for (int i = 0; i < 3 * 21; ++i) expected.Random(0);
  EXPECT_EQ(m.Rng.seed(), expected.seed());
  EXPECT_EQ(+C().ColorLifeCountdown, 1);
}

TEST_F(ColorCounters, HighlightVarianceWrapsInsteadOfClamping) {
  C().Hilight = Rgb(255, 255, 255);
  C().HilightVariance = 10;
  bool wrapped = false, below = false;
  for (int n = 0; n < 300; ++n) {
    RandomGenerator expected;
    expected.Seed(m.Rng.seed());
    ResetColorRange(m, f);
    // The table is built first, so its 21 draws must be skipped before those for the highlight's
    // channels.
    for (int i = 0; i < 21; ++i) expected.Random(0);
    const Colour h = C().CurrentHilight;
    for (int k = 0; k < 3; ++k) {
      const int v = Channel(h, k);
      // Only the low byte is kept: 255 + 9 = 264 becomes 8, while 255 - 10 stays 245. This gives
      // the two ranges checked next.
      ASSERT_EQ(v, (255 + expected.Random(20) - 10) & 0xFF);
      ASSERT_TRUE(v >= 245 || v <= 8) << v;
      wrapped |= v <= 8;
      below |= v >= 245 && v < 255;
    }
  }
  EXPECT_TRUE(wrapped);
  EXPECT_TRUE(below);
}

TEST_F(ColorCounters, NoHighlightVarianceTakesTheHighlightAsItIs) {
  C().Hilight = Rgb(1, 2, 3);
  RandomGenerator expected;
  expected.Seed(m.Rng.seed());
  ResetColorRange(m, f);
  // Only the table draws. Unlike a table colour, a highlight without variance takes no random
  // numbers.
  for (int i = 0; i < 21; ++i) expected.Random(0);
  EXPECT_EQ(+C().CurrentHilight, Rgb(1, 2, 3));
  EXPECT_EQ(m.Rng.seed(), expected.seed());
}

}  // namespace
}  // namespace vm
