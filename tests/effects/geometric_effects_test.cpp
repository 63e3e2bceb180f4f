/*
 * Each test sets level 1 to one effect, plots a few pixels and compares the positions lit on the
 * canvas with coordinates worked out by hand. UseCanvas starts a blank canvas, so one test can run
 * several setups without counting earlier pixels. Lit() gives a set, so neither plot order nor two
 * pixels on one spot shows. A parameterised suite covers zero divisors, which have to raise
 * DivideByZero.
 */
#include <cstdlib>

#include "effects/effect_fixture.h"
#include "model/errors.h"

namespace vm::test {
namespace {

constexpr int kSymmetry = 5, kFatDot = 7, kLined = 14, kBared = 15, kInterference = 16, kMirror = 18, kRotate = 36,
              kShear = 37, kSplit = 38, kMagnify = 49, kSphere = 52, kTile = 55, kWrap = 58;
// Plot types, passed in P4 for Rotate and in P5 for Wrap. Rotate leaves just the turned pixel with
// kMove and the original too with kCopy.
constexpr int kMove = 0, kCopy = 11;

using GeometricEffects = EffectFixture;

TEST_F(GeometricEffects, SymmetryWithFourCopiesTurnsByQuartersAndEndsOnThePixel) {
  SetLevel(1, kSymmetry, {.P1 = 4, .P2 = 0, .P3 = 0});  // about the canvas centre (20, 20)
  // The offset from the centre is (10, 4); quarter turns make it (4, -10), (-10, -4) and (-4, 10),
  // which added to (20, 20) give the first three positions below.
  Plot(30, 24);
  // Rotated by 270, 180, 90 degrees and, last, the pixel itself; each copy may
  // land a pixel off because the angle factor is not exactly pi / 180.
  const std::pair<int, int> expected[] = {{24, 10}, {10, 16}, {16, 30}, {30, 24}};
  const Positions lit = Lit();
  ASSERT_EQ(lit.size(), 4u);
  for (auto [ex, ey] : expected) {
    bool near = false;
    for (auto [x, y] : lit) near |= std::abs(x - ex) <= 1 && std::abs(y - ey) <= 1;
    EXPECT_TRUE(near) << ex << "," << ey;
  }
}

TEST_F(GeometricEffects, FatDotPlotsTheBlockAroundThePixel) {
  SetLevel(1, kFatDot, {.P1 = 3, .P2 = 3});
  Plot(10, 10);
  Positions expected;
  for (int y = 9; y <= 11; ++y)
    for (int x = 9; x <= 11; ++x) expected.insert({x, y});
  EXPECT_EQ(Lit(), expected);
}

TEST_F(GeometricEffects, FatDotOfNoWidthAtThe16BitEdgePlotsNothing) {
  SetLevel(1, kFatDot, {.P1 = 0, .P2 = 3});
  Plot(-32768, 5);  // no columns: nothing, however the end points wrap
  EXPECT_TRUE(Lit().empty());
}

TEST_F(GeometricEffects, LinedSnapsBothAxesToTheSpacing) {
  SetLevel(1, kLined, {.P1 = 5, .P3 = 2, .P4 = kMove});
  // Snapping goes down to a multiple of 5, not to the nearest: 13 gives 10, though 15 is closer.
  Plot(13, 17);
  EXPECT_EQ(Lit(), (Positions{{10, 15}}));
}

TEST_F(GeometricEffects, BaredSendsEvenBarsOffTheCanvas) {
  SetLevel(1, kBared, {.P1 = 10, .P3 = 0, .P4 = kMove});
  for (int x = 0; x < 40; ++x) Plot(x, 5);
  for (int x = 0; x < 40; ++x) EXPECT_EQ(At(x, 5) != RGB{}, (x / 10) % 2 == 1) << x;
}

TEST_F(GeometricEffects, InterferenceDropsPixelsOnEvenRings) {
  UseCanvas(11, 11);
  SetLevel(1, kInterference, {.P1 = 10, .P3 = 2, .P4 = kMove});  // fx = x, fy = y
  Plot(1, 0);                                                    // d = 1: stays
  // d is x * x + y * y, and an even d negates both coordinates, so this pixel leaves the canvas
  // and is absent from the expected set.
  Plot(1, 1);                                                    // d = 2: moved to (-1, -1)
  Plot(2, 1);                                                    // d = 5: stays
  EXPECT_EQ(Lit(), (Positions{{1, 0}, {2, 1}}));
}

TEST_F(GeometricEffects, MirrorBothAxesMakesFourPixelsAndAnUnknownAxisOnlyThePixel) {
  SetLevel(1, kMirror, {.P1 = 2, .P2 = 1});  // about (0, 0)
  Plot(3, 4);
  EXPECT_EQ(Lit(), (Positions{{3, 4}}));  // the images at negative coordinates are off the canvas
  UseCanvas(40, 40);
  // Reflection about 20 is 40 - v, so 25 gives 15 and 22 gives 18; both at once give the fourth
  // pixel.
  SetLevel(1, kMirror, {.P1 = 2, .P2 = 0});  // about (20, 20)
  Plot(25, 22);
  EXPECT_EQ(Lit(), (Positions{{25, 22}, {15, 22}, {25, 18}, {15, 18}}));
  UseCanvas(40, 40);
  SetLevel(1, kMirror, {.P1 = 5, .P2 = 0});
  Plot(25, 22);
  EXPECT_EQ(Lit(), (Positions{{25, 22}}));
}

TEST_F(GeometricEffects, RotateMovesThePixelAndCopyKeepsTheOriginal) {
  SetLevel(1, kRotate, {.P1 = 180, .P2 = 0, .P3 = 0, .P4 = kMove});
  Plot(30, 24);
  const Positions moved = Lit();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_NEAR(moved.begin()->first, 10, 1);
  EXPECT_NEAR(moved.begin()->second, 16, 1);

  UseCanvas(40, 40);
  SetLevel(1, kRotate, {.P1 = 90, .P2 = 0, .P3 = 0, .P4 = kCopy});
  Plot(30, 24);
  const Positions copied = Lit();
  ASSERT_EQ(copied.size(), 2u);
  EXPECT_TRUE(copied.count({30, 24}));
  for (auto [x, y] : copied) {
    if (x == 30) continue;
    EXPECT_TRUE(std::abs(x - 24) <= 1 && std::abs(y - 10) <= 1) << x << "," << y;
  }
}

TEST_F(GeometricEffects, ShearShiftsAcrossAxesAndSplitAlongThem) {
  SetLevel(1, kShear, {.P1 = 50, .P2 = 0, .P3 = 0, .P4 = kMove});
  Plot(30, 20);  // 10 right of the centre: y moves by trunc(10 * 50 * 0.02) = 10 up
  EXPECT_EQ(Lit(), (Positions{{30, 10}}));
  UseCanvas(40, 40);
  // Split takes the distance off x itself: trunc(10 * 50 * 0.02) = 10 brings both pixels to x =
  // 20, each in its own row.
  SetLevel(1, kSplit, {.P1 = 50, .P2 = 0, .P3 = 0, .P4 = kMove});
  Plot(30, 20);  // x moves 10 toward the centre line
  Plot(10, 5);   // from the left: 10 to the right
  EXPECT_EQ(Lit(), (Positions{{20, 20}, {20, 5}}));
}

TEST_F(GeometricEffects, MagnifyMakesABlockAndPlotsNothingForAZeroSize) {
  SetLevel(1, kMagnify, {.P1 = 0, .P2 = 0, .P3 = 2, .P4 = 3});
  Plot(2, 1);
  // Pixel (2, 1) becomes a block of 2 by 3 starting at (2 * 2, 1 * 3), so columns 4 to 5 and rows
  // 3 to 5.
  EXPECT_EQ(Lit(), (Positions{{4, 3}, {5, 3}, {4, 4}, {5, 4}, {4, 5}, {5, 5}}));
  UseCanvas(40, 40);
  SetLevel(1, kMagnify, {.P1 = 0, .P2 = 0, .P3 = 0, .P4 = 3});
  Plot(2, 1);
  EXPECT_TRUE(Lit().empty());
}

TEST_F(GeometricEffects, SphereOfSizeZeroSendsEveryPixelToTheCentre) {
  SetLevel(1, kSphere, {.P1 = 0});
  Plot(3, 7);
  Plot(33, 1);
  EXPECT_EQ(Lit(), (Positions{{20, 20}}));
}

TEST_F(GeometricEffects, TileFillsTheRowWithSevenCopiesOn640) {
  UseCanvas(640, 20);
  SetLevel(1, kTile, {.P1 = 100, .P2 = 100, .P3 = 0, .P4 = 1});
  Plot(3, 5);
  Positions expected;
  // The copies run from x = 3 to 603; an eighth at 703 would be past the 640 columns.
  for (int n = 0; n < 7; ++n) expected.insert({3 + 100 * n, 5});  // the second row is below the canvas
  EXPECT_EQ(Lit(), expected);
}

TEST_F(GeometricEffects, WrapAlsoPlotsTheCopyInsideTheBox) {
  UseCanvas(120, 60);
  SetLevel(1, kWrap, {.P1 = 0, .P2 = 0, .P3 = 99, .P4 = 99, .P5 = kMove});
  // The box is 100 wide, from 0 to 99, so 105 comes back as 5; the pixel itself stays even with
  // kMove.
  Plot(105, 50);
  Plot(50, 50);  // inside the box: only itself
  EXPECT_EQ(Lit(), (Positions{{105, 50}, {5, 50}, {50, 50}}));
}

TEST_F(GeometricEffects, WrapFromTheLeftLandsAtTheRightEdge) {
  UseCanvas(120, 60);
  SetLevel(1, kWrap, {.P1 = 10, .P2 = 0, .P3 = 99, .P4 = 59, .P5 = kMove});
  Plot(8, 20);  // two left of the box: 99 - |10 - 8 - 1| = 98
  EXPECT_EQ(Lit(), (Positions{{8, 20}, {98, 20}}));
}

struct ZeroDivisorCase {
  const char* name;
  int kind;
  Params5 params;
};

class GeometricZeroDivisors : public EffectFixture, public ::testing::WithParamInterface<ZeroDivisorCase> {};

TEST_P(GeometricZeroDivisors, RaiseTheDivisionError) {
  SetLevel(1, GetParam().kind, GetParam().params);
  try {
    Plot(5, 5);
    // FAIL() returns from the test instead of raising a FactoryError, so the handler below sees
    // only what Plot raises.
    FAIL() << "no error";
  } catch (const FactoryError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::DivideByZero);
  }
}

// The Tile cases give the other axis a spacing of 5, so a single divisor is zero in each. The
// strings become test name suffixes and have to be unique.
INSTANTIATE_TEST_SUITE_P(Cases, GeometricZeroDivisors,
                         ::testing::Values(ZeroDivisorCase{"Symmetry", kSymmetry, {.P1 = 0}},
                                           ZeroDivisorCase{"LinedX", kLined, {.P1 = 0, .P3 = 0}},
                                           ZeroDivisorCase{"BaredY", kBared, {.P1 = 0, .P3 = 1}},
                                           ZeroDivisorCase{"TileX", kTile, {.P1 = 0, .P2 = 5, .P3 = 0, .P4 = 2}},
                                           ZeroDivisorCase{"TileY", kTile, {.P1 = 5, .P2 = 0, .P3 = 2, .P4 = 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GeometricEffects, LinedWithAnUnknownAxisDividesNothing) {
  // The spacing is zero as in the LinedX case, but P3 = 5 picks neither axis, so the pixel stays
  // put.
  SetLevel(1, kLined, {.P1 = 0, .P3 = 5, .P4 = kMove});
  Plot(13, 17);
  EXPECT_EQ(Lit(), (Positions{{13, 17}}));
}

}  // namespace
}  // namespace vm::test
