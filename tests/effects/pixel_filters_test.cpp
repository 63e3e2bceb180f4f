/*
 * Checks pixel and filter effects one at a time against colours worked out by hand. A test paints
 * the screen with Fill or Put, gives level 1 an effect kind and its parameters with SetLevel, then
 * either calls Plot and reads the canvas with At, or calls RunEffect and inspects the call it
 * returns. The second way shows results the canvas cannot hold, such as channel sums above 255 or
 * a two-part pull. Effects that draw random numbers are compared with a second generator started
 * from the same seed, so the order of the draws is part of what is tested.
 */
#include "effects/effect_fixture.h"
#include "effects/numeric_helpers.h"
#include "model/errors.h"

namespace vm::test {
namespace {

// The last constant is a base to which an index is added: kind 59 + 2 = 61 is expected to read
// MasterColor[2].
constexpr int kOverlay = 6, kMisc1 = 8, kMisc2 = 9, kMisc3 = 10, kMisc4 = 11, kMagnetic = 17, kDither = 19,
              kNaturalize = 21, kBlur = 31, kSharpen = 32, kEdgeDetect = 33, kEmboss = 34, kAntiAlias = 35,
              kColorSample = 57, kMasterColor1 = 59;

using PixelFilters = EffectFixture;

struct UniformCase {
  // Becomes the suffix of the test's name, so it must be unique and hold only characters
  // GoogleTest accepts there, with no spaces or dashes.
  const char* name;
  int kind;
  std::int16_t p1;
  RGB expected;
};

class FiltersOverAUniformArea : public EffectFixture, public ::testing::WithParamInterface<UniformCase> {};

// The working colour {1, 2, 3} appears in none of the expected results, which shows that these
// filters start from the screen and not from the colour being plotted.
TEST_P(FiltersOverAUniformArea, GiveTheKnownColour) {
  Fill({100, 150, 200});
  SetLevel(1, GetParam().kind, {.P1 = GetParam().p1});
  Plot(10, 10, {1, 2, 3});
  EXPECT_EQ(At(10, 10), GetParam().expected);
}

// On equal neighbours the differences cancel: edge detection leaves 0 and emboss leaves its offset
// of 128. Direction 9 lies outside the tested 1 to 8 and must give the same grey.
INSTANTIATE_TEST_SUITE_P(Cases, FiltersOverAUniformArea,
                         ::testing::Values(UniformCase{"Sharpen", kSharpen, 0, {100, 150, 200}},
                                           UniformCase{"EdgeDetect", kEdgeDetect, 0, {0, 0, 0}},
                                           UniformCase{"EmbossDirection1", kEmboss, 1, {128, 128, 128}},
                                           UniformCase{"EmbossDirection8", kEmboss, 8, {128, 128, 128}},
                                           UniformCase{"EmbossNoDirection", kEmboss, 9, {128, 128, 128}},
                                           UniformCase{"BlurNone", kBlur, 0, {100, 150, 200}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PixelFilters, EmbossTakesTheDifferenceAlongItsDirection) {
  Put(11, 11, {200, 200, 200});  // direction 1: the lower right neighbour adds, the upper left subtracts
  Put(9, 9, {50, 50, 50});
  SetLevel(1, kEmboss, {.P1 = 1});
  Plot(10, 10);
  EXPECT_EQ(At(10, 10), (RGB{255, 255, 255}));  // 150 + 128, at most 255
}

TEST_F(PixelFilters, BlurAtTheCornerSumsOnlyTheInsidePixels) {
  Fill({100, 100, 100});
  SetLevel(1, kBlur, {.P1 = 5});  // corners 0.05, sides 0.15, centre 0.2
  Plot(0, 0);
  // 0.2 + 2 x 0.15 + 0.05 = 0.55 of 100. The weights are not scaled up for the neighbours outside
  // the canvas, so the border darkens.
  EXPECT_EQ(At(0, 0), (RGB{55, 55, 55}));  // centre + two sides + one corner
}

TEST_F(PixelFilters, BlurInTheLastColumnSumsOnlyTheColumnToItsLeft) {
  Fill({100, 100, 100});
  SetLevel(1, kBlur, {.P1 = 5});
  Plot(39, 10);
  // 0.05 + 0.15 + 0.05 = 0.25 of 100. Unlike in column 0, the pixel's own column adds nothing
  // here, not even the centre.
  EXPECT_EQ(At(39, 10), (RGB{25, 25, 25}));  // corner + side + corner of column 38
}

// Eight neighbours of 10 give 80. White gives 8 x 255 = 2040, which RunEffect still shows whole;
// the canvas then keeps 2040 - 7 x 256 = 248.
TEST_F(PixelFilters, ColorSampleAverageIsTheUndividedSum) {
  Fill({10, 20, 30});
  SetLevel(1, kColorSample, {.P1 = 0});
  Plot(10, 10);
  EXPECT_EQ(At(10, 10), (RGB{80, 160, 240}));
  Fill({255, 255, 255});
  const LevelCall c = RunEffect(10, 10);
  EXPECT_EQ(c.r, 2040);
  Plot(10, 10);
  EXPECT_EQ(At(10, 10), (RGB{248, 248, 248}));  // the low 8 bits of 2040
}

TEST_F(PixelFilters, ColorSampleBrightestAndDarkestPickOneNeighbour) {
  Put(9, 9, {200, 10, 10});    // sum 220
  Put(11, 11, {10, 10, 250});  // sum 270
  SetLevel(1, kColorSample, {.P1 = 1});
  EXPECT_EQ(RunEffect(10, 10).b, 250);
  SetLevel(1, kColorSample, {.P1 = 2});
  const LevelCall darkest = RunEffect(10, 10);  // the black neighbours win over the coloured ones
  EXPECT_EQ(darkest.r + darkest.g + darkest.b, 0);
  // Mode 3 takes the maximum of each channel separately, so the result can be a colour that no
  // neighbour has: red from (9, 9) and blue from (11, 11).
  SetLevel(1, kColorSample, {.P1 = 3});
  const LevelCall bright = RunEffect(10, 10);
  EXPECT_EQ((RGB{static_cast<std::uint8_t>(bright.r), static_cast<std::uint8_t>(bright.g),
                 static_cast<std::uint8_t>(bright.b)}),
            (RGB{200, 10, 250}));
}

TEST_F(PixelFilters, ColorSampleBrightestOverBlackKeepsBlack) {
  SetLevel(1, kColorSample, {.P1 = 1});
  const LevelCall c = RunEffect(10, 10);
  EXPECT_EQ(c.r + c.g + c.b, 0);
}

TEST_F(PixelFilters, NaturalizeWithoutRangeReturnsTheScreenColourAndDrawsNothingRandom) {
  Fill({90, 80, 70});
  module.Rng.Seed(5);
  SetLevel(1, kNaturalize, {.P1 = 0, .P2 = 50});
  Plot(10, 10, {255, 0, 0});
  EXPECT_EQ(At(10, 10), (RGB{90, 80, 70}));
  // An unchanged seed proves that no number was drawn. A needless draw would shift the random
  // values of whatever uses the generator next.
  EXPECT_EQ(module.Rng.seed(), 5u);
}

TEST_F(PixelFilters, NaturalizeWithAMatchOffsetsEachChannel) {
  Fill({90, 80, 70});
  module.Rng.Seed(5);
  SetLevel(1, kNaturalize, {.P1 = 1, .P2 = 50});
  const LevelCall c = RunEffect(10, 10);
  RandomGenerator expected;
  expected.Seed(5);
  // These three lines must stay in the order red, green, blue, because each one takes the next
  // number from the twin generator. Half of P2 is subtracted to let the offset go either way.
  EXPECT_EQ(c.r, 90 + expected.Random(50) - 25);
  EXPECT_EQ(c.g, 80 + expected.Random(50) - 25);
  EXPECT_EQ(c.b, 70 + expected.Random(50) - 25);
}

// With equal colours there is nothing to exchange, so P3 alone decides: 0 leaves the screen as it
// was, 1 writes the working colour.
TEST_F(PixelFilters, DitherOverAUniformAreaDrawsThePixelOnlyWhenAsked) {
  Fill({100, 100, 100});
  SetLevel(1, kDither, {.P1 = 5, .P2 = 50, .P3 = 0});
  Plot(10, 10, {255, 0, 0});
  EXPECT_EQ(At(10, 10), (RGB{100, 100, 100}));
  SetLevel(1, kDither, {.P1 = 5, .P2 = 50, .P3 = 1});
  Plot(10, 10, {255, 0, 0});
  EXPECT_EQ(At(10, 10), (RGB{255, 0, 0}));
}

TEST_F(PixelFilters, DitherMovesAPairTowardEachOther) {
  // Distance 1 makes the partner the pixel itself or one of its neighbours; a
  // column of dark pixels beside a light one shows whichever was taken.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) Put(x, y, x % 2 ? RGB{200, 200, 200} : RGB{100, 100, 100});
  module.Rng.Seed(3);
  SetLevel(1, kDither, {.P1 = 3, .P2 = 20, .P3 = 0});
  // The twin generator foretells the partner the effect will pick; x has to be drawn before y, as
  // the effect does.
  RandomGenerator r;
  r.Seed(3);
  const int dx = r.Random(3) - 1;
  const int dy = r.Random(3) - 1;
  Plot(10, 10);
  if (dx == 0) {
    EXPECT_EQ(At(10, 10), (RGB{100, 100, 100}));  // same column: nothing to dither
  } else {
    // 20 percent of the difference of 100 moves across: this pixel goes from 100 to 120 and its
    // partner from 200 to 180.
    EXPECT_EQ(At(10, 10), (RGB{120, 120, 120}));
    EXPECT_EQ(At(10 + dx, 10 + dy).r + At(10, 10).r, 300);  // what one gains the other loses
  }
}

TEST_F(PixelFilters, DitherNeverTakesAPartnerFromTheLastColumn) {
  // Column 38 is dark between two light columns; whichever side the partner
  // lies, the colours differ, but only column 37 may take part.
  int dithered = 0, refused = 0;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    // The columns are set up again for each seed, since a dithered round has changed pixels in
    // columns 37 and 38.
    UseCanvas(40, 40);
    for (int y = 0; y < 40; ++y) {
      Put(37, y, {200, 200, 200});
      Put(38, y, {100, 100, 100});
      Put(39, y, {200, 200, 200});
    }
    module.Rng.Seed(seed);
    RandomGenerator r;
    r.Seed(seed);
    const int dx = r.Random(3) - 1;
    SetLevel(1, kDither, {.P1 = 3, .P2 = 20, .P3 = 0});
    Plot(38, 10);
    if (dx == 1) {
      EXPECT_EQ(At(38, 10).r, 100) << seed;
      ++refused;
    } else if (dx == -1) {
      EXPECT_EQ(At(38, 10).r, 120) << seed;
      ++dithered;
    }
  }
  // Without these two counts the test could pass although no seed ever chose one of the sides. A
  // dx of 0 counts for neither.
  EXPECT_GT(dithered, 0);
  EXPECT_GT(refused, 0);
}

// The weight of the screen follows how far its channel sum lies from 382. Mid-grey gives 0 and
// keeps the working colour; white gives 765 - 382 = 383, enough for the full 100.
TEST_F(PixelFilters, OverlayKeepsTheWorkingColourOverMidGreyAndTakesTheScreenOverWhite) {
  Fill({127, 127, 128});  // sum 382
  SetLevel(1, kOverlay, {.P1 = 0});
  Plot(10, 10, {10, 20, 30});
  EXPECT_EQ(At(10, 10), (RGB{10, 20, 30}));
  Fill({255, 255, 255});  // w = 38300 div 382 = 100
  Plot(10, 10, {10, 20, 30});
  EXPECT_EQ(At(10, 10), (RGB{255, 255, 255}));
}

TEST_F(PixelFilters, MiscellaneousShiftsByPosition) {
  SetLevel(1, kMisc2, {.P1 = 10});
  // 25 div 10 = 2 and 13 div 10 = 1 are added to green. The next kind adds the product of the two
  // quotients to blue instead: 2 x 3 = 6.
  EXPECT_EQ(RunEffect(25, 13, {1, 2, 3}).g, 2 + 2 + 1);
  SetLevel(1, kMisc3, {.P1 = 10});
  EXPECT_EQ(RunEffect(25, 33, {1, 2, 3}).b, 3 + 3 * 2);
  SetLevel(1, kMisc1, {.P1 = 1});
  // round(sin 0 + sin 0 + sin 255) = round(-0.506) = -1
  EXPECT_EQ(RunEffect(0, 0, {255, 0, 0}).r, 254);
}

class MiscellaneousZeroDivisor : public EffectFixture, public ::testing::WithParamInterface<int> {};

TEST_P(MiscellaneousZeroDivisor, RaisesTheDivisionError) {
  SetLevel(1, GetParam(), {.P1 = 0});
  try {
    Plot(5, 5);
    // Reached only if Plot returns normally; FAIL leaves the test at once.
    FAIL() << "no error";
  } catch (const FactoryError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::DivideByZero);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MiscellaneousZeroDivisor, ::testing::Values(kMisc1, kMisc2, kMisc3, kMisc4));

TEST_F(PixelFilters, OverlayWithAZeroDivisorRaisesTheDivisionError) {
  SetLevel(1, kOverlay, {.P1 = 1910});  // 382 - 1910 div 5 = 0
  EXPECT_THROW(Plot(5, 5), FactoryError);
}

TEST_F(PixelFilters, MasterColorReplacesTheColourAndKeepsAlpha) {
  // Red sits in the lowest byte and blue in the third, so the hex digits read in the reverse order
  // of the channels.
  module.Interactive.MasterColor[2] = 0x00332211;
  SetLevel(1, kMasterColor1 + 2);
  const LevelCall c = RunEffect(5, 5, {255, 255, 255}, 77);
  EXPECT_EQ(c.r, 0x11);
  EXPECT_EQ(c.g, 0x22);
  EXPECT_EQ(c.b, 0x33);
  EXPECT_EQ(c.alpha, 77);
}

TEST_F(PixelFilters, AntiAliasRingsThePixelWithItsClampedColour) {
  module.canvas.CreateImageBuffer(1, 40, 40);
  module.canvas.ClearImageBuffer(1, 0, 0, 0);
  ctx().ReadBuffer = 1;
  SetLevel(1, kAntiAlias, {.P1 = 0, .P2 = 1});
  // Red 300 must be clamped before it is written: the canvas keeps the low 8 bits, which would
  // turn it into 44.
  Plot(10, 10, {300, 20, 30});
  Positions expected;
  for (int y = 9; y <= 11; ++y)
    for (int x = 9; x <= 11; ++x) {
      expected.insert({x, y});
      EXPECT_EQ(At(x, y), (RGB{255, 20, 30})) << x << "," << y;
    }
  // Comparing the whole set also catches a pixel drawn outside the 3 x 3 block.
  EXPECT_EQ(Lit(), expected);
  EXPECT_EQ(At(10, 10, 1), (RGB{255, 20, 30}));  // the separate read buffer sees it too
}

TEST_F(PixelFilters, AntiAliasHaloAlphaGrowsWithThePercentage) {
  SetLevel(1, kAntiAlias, {.P1 = 100, .P2 = 0});
  Fill({0, 0, 0});
  Plot(10, 10, {255, 255, 255});
  // alpha trunc(2.55 * 75) = 191 on the diagonals, trunc(2.55 * 100) = 254 beside
  EXPECT_EQ(At(9, 9).r, BlendColor(255, 255, 255, 191 / 255.0, 0, 0, 0).r);
  // A higher alpha lets more of the screen through, so over black the diagonals keep about 64 and
  // the direct neighbours about 1, while the centre stays opaque.
  EXPECT_EQ(At(10, 9).r, BlendColor(255, 255, 255, 254 / 255.0, 0, 0, 0).r);
  EXPECT_EQ(At(10, 10).r, 255);
}

TEST_F(PixelFilters, MagneticGivesTheTwoPartsOfThePull) {
  auto magnet = MakeNewFactory();
  TFactoryRecord& rec = magnet->rec();
  rec.Settings.LifeOnLeft = 1;
  rec.Settings.ShutDown = 0;
  rec.Settings.IsActive = 1;
  rec.Magnetics.Channel.value = 1;
  rec.Magnetics.Strength.value = 5;
  rec.Magnetics.FadeDistance.value = 0;
  rec.Magnetics.MagLifeOnLeft = 1;
  rec.Magnetics.AttractToCPoint = 1;
  rec.Magnetics.AllowNegPull = 1;
  rec.Magnetics.PullBeyondCenter = 1;
  rec.Magnetics.EvenXYDistribution = 0;
  rec.Magnetics.RadiusPull = 0;
  rec.Point[0].DrawX = 20;
  rec.Point[0].DrawY = 20;
  // The list takes the factory over here, so magnet must not be used after this line.
  module.FactoryList.push_back(std::move(magnet));
  SetLevel(1, kMagnetic, {.P1 = 1, .P2 = 100, .P3 = 500, .P4 = 1000});
  const LevelCall c = RunEffect(20, 30);  // straight below the magnet: pulled up by 5
  EXPECT_TRUE(c.TwoPartResult);
  EXPECT_EQ(c.ResultX, 0.0f);
  EXPECT_EQ(c.ResultY, -5.0f);
  // The strength is 5 in both calls. P3 and P4 stand at one to two, and so do the sideways pull of
  // 2.5 and the upward pull of 5.
  const LevelCall side = RunEffect(10, 20);  // left of it: pulled right, at half the scale
  EXPECT_EQ(side.ResultX, 2.5f);
  EXPECT_EQ(side.ResultY, 0.0f);
}

}  // namespace
}  // namespace vm::test
