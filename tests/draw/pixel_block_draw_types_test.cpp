/*
 * Draws the pixel block types by number through the shared fixture and compares the plotted
 * points, or the whole canvas, with values worked out by hand. A canvas is first given a pattern
 * in which each pixel has its own colour, so that a moved pixel shows where it came from. The
 * plain tests draw on that patterned canvas itself, while the snapshot tests read the pattern from
 * a second buffer and find everything the draw leaves alone still black.
 */
#include <gtest/gtest.h>

#include "draw_type_fixture.h"

namespace vm::test {
namespace {

constexpr int kPixelStorm = 21, kShrink = 22, kGrow = 23, kShiftUp = 24, kShiftRight = 27, kPickup = 28;

using PixelBlock = DrawTypeFixture;

// The colour FillPattern gives (x, y); black outside the canvas.
RGB PatternAt(int x, int y, int w = 24, int h = 24) {
  if (x < 0 || y < 0 || x >= w || y >= h) return {};
  // The added 1 keeps column 0 and row 0 apart from black, and red and green together name the
  // source pixel.
  return {static_cast<std::uint8_t>(x + 1), static_cast<std::uint8_t>(y + 1), 7};
}

TEST_F(PixelBlock, PixelStormWithAmountZeroPlotsOnePixel) {
  // The storm plots amount + 1 pixels: 0 gives 1, 5 gives 6, 400 gives 401, and -3 gives none.
  SetParams(0);
  EXPECT_EQ(PlotsOf(kPixelStorm, 3, 4, 15, 20).size(), 1u);
  SetParams(-3);
  EXPECT_TRUE(PlotsOf(kPixelStorm, 3, 4, 15, 20).empty());
}

TEST_F(PixelBlock, PixelStormOnOnePointPlotsEveryPixelThere) {
  SetParams(5);
  EXPECT_EQ(PlotsOf(kPixelStorm, 3, 4, 3, 4), Points(6, {3, 4}));
}

TEST_F(PixelBlock, PixelStormStartsAtControlPointOneAndNeverReachesTheFarEdges) {
  SetParams(400);
  const Points plots = PlotsOf(kPixelStorm, 10, 12, 4, 20);
  ASSERT_EQ(plots.size(), 401u);
  bool sawCornerOne = false;
  for (auto [x, y] : plots) {
    // Control point two is exclusive on both axes: x runs from 10 down to 5 and y from 12 to 19.
    // With 401 plots over these 48 places, the starting corner is expected among them.
    EXPECT_TRUE(x > 4 && x <= 10 && y >= 12 && y < 20) << x << "," << y;
    sawCornerOne |= x == 10 && y == 12;
  }
  EXPECT_TRUE(sawCornerOne);
}

TEST_F(PixelBlock, ShrinkNeedsABoxWiderThanTwiceTheAmount) {
  FillPattern(0);
  // Twice 10 equals the width of 20, so the inset has no width left and neither type plots.
  SetParams(10);
  EXPECT_TRUE(PlotsOf(kShrink, 0, 0, 20, 23).empty());
  EXPECT_TRUE(PlotsOf(kGrow, 0, 0, 20, 23).empty());
}

// Buffer 1 holds the pattern and is the one read, so writes to buffer 0 cannot disturb the source.
struct PixelBlockSnapshot : PixelBlock {
  PixelBlockSnapshot() {
    module.canvas.CreateImageBuffer(1, 24, 24);
    FillPattern(1);
    module.Draw.ctx.ReadBuffer = 1;
  }
};

TEST_F(PixelBlockSnapshot, ShrinkScalesTheBoxIntoItsInsetAndTheLastSourceWins) {
  SetParams(1);
  Draw(kShrink, 4, 4, 0, 0);
  // Target 1 + Trunc(j x 0.5) receives sources 0-1, 2-3 and 4: the last is 1, 3, 4.
  const int source[3] = {1, 3, 4};
  for (int y = 0; y <= 4; ++y)
    for (int x = 0; x <= 4; ++x) {
      // The ring around the target stays black: shrinking does not copy the box's old border.
      const bool inTarget = x >= 1 && x <= 3 && y >= 1 && y <= 3;
      EXPECT_EQ(Pixel(x, y), inTarget ? PatternAt(source[x - 1], source[y - 1]) : RGB{}) << x << "," << y;
    }
}

TEST_F(PixelBlockSnapshot, GrowSpreadsTheInsetOverTheBox) {
  SetParams(1);
  Draw(kGrow, 0, 0, 4, 4);
  const int source[5] = {1, 1, 2, 2, 3};  // 1 + Trunc(j x 0.5)
  for (int y = 0; y <= 4; ++y)
    for (int x = 0; x <= 4; ++x) EXPECT_EQ(Pixel(x, y), PatternAt(source[x], source[y])) << x << "," << y;
}

TEST_F(PixelBlock, ShiftUpMovesTheContentUpAndLeavesTheBottomRows) {
  FillPattern(0);
  SetParams(5);
  Draw(kShiftUp, 2, 8, 10, 15);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      // Rows 8 to 15 land on 3 to 10, and rows 11 to 15 keep their old content. Rows 8 to 10 are
      // both source and target, so each must be read before it is overwritten.
      const bool moved = x >= 2 && x <= 10 && y >= 3 && y <= 10;
      EXPECT_EQ(Pixel(x, y), moved ? PatternAt(x, y + 5) : PatternAt(x, y)) << x << "," << y;
    }
}

TEST_F(PixelBlock, ShiftPastTheCanvasDropsThePixels) {
  FillPattern(0);
  SetParams(5);
  const Points plots = PlotsOf(kShiftRight, 18, 0, 23, 0);
  EXPECT_EQ(plots.front(), std::make_pair(23, 0));
  // Columns 18 to 23 go to 23 to 28. All six count as plots, but only column 23 is on the canvas.
  EXPECT_EQ(plots.size(), 6u);
  EXPECT_EQ(Pixel(23, 0), PatternAt(18, 0));
}

TEST_F(PixelBlock, PickupWithoutLevelsRedrawsTheBoxUnchanged) {
  FillPattern(0);
  Draw(kPickup, 3, 3, 12, 9);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) EXPECT_EQ(Pixel(x, y), PatternAt(x, y));
}

TEST_F(PixelBlockSnapshot, ABoxOverhangingTheLeftEdgeTakesItsContentFromTheOverhang) {
  Draw(kPickup, -3, 0, 4, 0);
  // Target 0..4 reads -3..1: three black pixels, then the old 0 and 1.
  for (int x = 0; x <= 4; ++x) EXPECT_EQ(Pixel(x, 0), PatternAt(x - 3, 0)) << x;
  EXPECT_EQ(Pixel(5, 0), RGB{});
}

}  // namespace
}  // namespace vm::test
