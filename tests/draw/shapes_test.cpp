/*
 * Checks the eight basic shapes, mostly by the exact order of their plots, so that a change in the
 * walking order fails even where the picture stays the same. Expected lists keep repeated points,
 * because corners and axes are plotted more than once. The later tests look at the finished canvas
 * instead: they compare direct writes with the traced pipeline and run every shape over the full
 * coordinate range. Tests that draw several times and then look at the canvas clear it in between,
 * since it is shared within a test.
 */
#include <algorithm>

#include "draw_fixture.h"

namespace vm::test {
namespace {

// The values are written to DrawMode as they stand, and loops run from the first to the last, so
// the order must match the draw type numbers and have no gaps.
enum Shape { kDot = 1, kLine, kEllipse, kBox, kCircle, kFilledEllipse, kFilledBox, kFilledCircle };

// The canvas is taller than it is wide, so a mix-up of x and y shows.
struct ShapesTest : DrawFixture {
  ShapesTest() { UseCanvas(40, 60); }
};

// The 3 x 3 blocks of a width-2 pen at each of the given corners, in order.
Points PenBlocks(const Points& corners) {
  // A pen of width w covers w + 1 pixels each way, to the right and downwards from its point.
  // Blocks of neighbouring points overlap, and the repeats are kept.
  Points p;
  for (auto [x, y] : corners)
    for (int dy = 0; dy <= 2; ++dy)
      for (int dx = 0; dx <= 2; ++dx) p.emplace_back(x + dx, y + dy);
  return p;
}

TEST_F(ShapesTest, DotPlotsOnePixelWhateverThePenWidth) {
  EXPECT_EQ(PlotsOf(kDot, 3, 4, 9, 9, 5), (Points{{3, 4}}));
  EXPECT_EQ(module.canvas.ReadPixel(0, 3, 4), (RGB{0x11, 0x22, 0x33}));
}

TEST_F(ShapesTest, LineWithPenWidthTwoPlotsABlockAtEveryPoint) {
  const Points line{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}};
  EXPECT_EQ(PlotsOf(kLine, 0, 0, 4, 1), line);
  EXPECT_EQ(PlotsOf(kLine, 0, 0, 4, 1, 2), PenBlocks(line));
}

TEST_F(ShapesTest, BoxDrawsTopRightBottomLeftWithCornersTwice) {
  // The sides give 3 + 2 + 3 + 2 = 10 plots, and each corner belongs to two of them. A box of one
  // point still has four sides, hence four plots of the same pixel.
  EXPECT_EQ(PlotsOf(kBox, 1, 1, 3, 2),
            (Points{{1, 1}, {2, 1}, {3, 1}, {3, 1}, {3, 2}, {3, 2}, {2, 2}, {1, 2}, {1, 2}, {1, 1}}));
  EXPECT_EQ(PlotsOf(kBox, 4, 4, 4, 4), (Points(4, {4, 4})));
}

TEST_F(ShapesTest, FilledBoxFillsBetweenEitherCornersRowByRow) {
  Points expected;
  for (int y = 1; y <= 5; ++y)
    for (int x = 1; x <= 5; ++x) expected.emplace_back(x, y);
  // The pen width of 3 has no effect here: 25 pixels, each plotted once, from the top left
  // although the corners are given the other way round.
  EXPECT_EQ(PlotsOf(kFilledBox, 5, 5, 1, 1, 3), expected);
}

// Worked through by hand from the recurrences: rx 2, ry 1 takes one step in
// the first region and none in the second; rx 1, ry 2 the other way round.
TEST_F(ShapesTest, SmallEllipsesPointByPoint) {
  // The centre is (2, 1). The bottom and top points come first, then the four mirror images of the
  // single step, then the right and left points.
  EXPECT_EQ(PlotsOf(kEllipse, 0, 0, 4, 2), (Points{{2, 2}, {2, 0}, {3, 0}, {1, 0}, {3, 2}, {1, 2}, {4, 1}, {0, 1}}));
  EXPECT_EQ(PlotsOf(kEllipse, 0, 0, 2, 4), (Points{{1, 4}, {1, 0}, {2, 2}, {0, 2}, {2, 1}, {0, 1}, {2, 3}, {0, 3}}));
}

TEST_F(ShapesTest, SmallFilledEllipsesPointByPoint) {
  // Spans run across the whole width and so cross the vertical axis again: (2, 0) and (2, 2) are
  // each plotted twice.
  EXPECT_EQ(PlotsOf(kFilledEllipse, 0, 0, 4, 2), (Points{{2, 0},
                                                         {2, 1},
                                                         {2, 2},  // vertical axis
                                                         {1, 0},
                                                         {2, 0},
                                                         {3, 0},
                                                         {1, 2},
                                                         {2, 2},
                                                         {3, 2},  // first region spans
                                                         {0, 1},
                                                         {1, 1},
                                                         {2, 1},
                                                         {3, 1},
                                                         {4, 1}}));  // horizontal axis
  EXPECT_EQ(PlotsOf(kFilledEllipse, 0, 0, 2, 4), (Points{{1, 0},
                                                         {1, 1},
                                                         {1, 2},
                                                         {1, 3},
                                                         {1, 4},  // vertical axis
                                                         {0, 2},
                                                         {1, 2},
                                                         {2, 2},  // horizontal axis
                                                         {0, 1},
                                                         {1, 1},
                                                         {2, 1},
                                                         {0, 3},
                                                         {1, 3},
                                                         {2, 3}}));  // second region spans
}

TEST_F(ShapesTest, EllipseStartsEachRegionOnItsAxis) {
  const Points p = PlotsOf(kEllipse, 0, 0, 20, 10);
  ASSERT_GE(p.size(), 2u);
  EXPECT_EQ(p[0], std::make_pair(10, 10));
  EXPECT_EQ(p[1], std::make_pair(10, 0));
  const auto side = std::find(p.begin(), p.end(), std::make_pair(20, 5));
  ASSERT_NE(side, p.end());
  // This must be an ASSERT, as the next line reads the element after the side point. The right end
  // of the horizontal axis is followed directly by the left one.
  ASSERT_NE(side + 1, p.end());
  EXPECT_EQ(*(side + 1), std::make_pair(0, 5));
  for (auto [x, y] : p) {
    EXPECT_TRUE(x >= 0 && x <= 20 && y >= 0 && y <= 10) << x << "," << y;
  }
}

TEST_F(ShapesTest, EllipseOutlineWidensWithThePenFilledOnlyOnTheAxes) {
  const Points thin = PlotsOf(kEllipse, 0, 0, 4, 2);
  EXPECT_EQ(PlotsOf(kEllipse, 0, 0, 4, 2, 2), PenBlocks(thin));
  const Points filled = PlotsOf(kFilledEllipse, 0, 0, 4, 2, 2);
  // 3 + 5 axis points as 3 x 3 blocks, 6 span pixels.
  EXPECT_EQ(filled.size(), 8u * 9u + 6u);
}

TEST_F(ShapesTest, DegenerateEllipsesDrawNothing) {
  for (int shape : {kEllipse, kFilledEllipse, kCircle, kFilledCircle}) {
    // A width of 1 halves to a radius of 0, and the height of 30 does not save the shape.
    EXPECT_TRUE(PlotsOf(shape, 10, 10, 11, 40).empty()) << shape;
    EXPECT_TRUE(PlotsOf(shape, 10, 10, 10, 10).empty()) << shape;
  }
}

TEST_F(ShapesTest, CircleUsesTheSquareBelowTheFirstPoint) {
  for (int shape : {kCircle, kFilledCircle}) {
    module.canvas.ClearImageBuffer(0, 0, 0, 0);
    // Without this the second shape's changed area could include the one left by the first.
    module.canvas.ChangedAreaValid = 0;
    const Points p = PlotsOf(shape, 10, 10, 30, 50);
    // Pairs compare by x first, so this finds the extent in x; the extent in y needs its own
    // comparison.
    const auto [minX, maxX] = std::minmax_element(p.begin(), p.end());
    EXPECT_EQ(minX->first, 10) << shape;
    EXPECT_EQ(maxX->first, 30) << shape;
    const auto [minY, maxY] =
        std::minmax_element(p.begin(), p.end(), [](auto a, auto b) { return a.second < b.second; });
    EXPECT_EQ(minY->second, 10) << shape;
    // The box is 20 wide and 40 high, yet the circle ends at y 30: it fills the 20 x 20 square at
    // the first point, with its centre at (20, 20).
    EXPECT_EQ(maxY->second, 30) << shape;
    // The outline starts at the bottom of the circle, the filled one at the top of its vertical
    // axis.
    EXPECT_EQ(p[0], std::make_pair(20, shape == kCircle ? 30 : 10)) << shape;
    EXPECT_EQ(ChangedArea(), AreaOf({{10, 10, 30, 30}})) << shape;
  }
}

TEST_F(ShapesTest, FilledCircleCoversItsDisc) {
  PlotsOf(kFilledCircle, 10, 10, 30, 50);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool on = !(module.canvas.ReadPixel(0, x, y) == RGB{});
      const int d2 = (x - 20) * (x - 20) + (y - 20) * (y - 20);
      // The radius is 10. Pixels within 8 must be lit and those beyond 11 must be black; the ring
      // between is left open, because rounding decides there.
      if (d2 <= 64) {
        EXPECT_TRUE(on) << x << "," << y;
      } else if (d2 > 121) {
        EXPECT_FALSE(on) << x << "," << y;
      }
    }
}

}  // namespace
}  // namespace vm::test

namespace vm::test {
namespace {

// Pixels of factories without levels are written straight to the canvas; the
// detail trace sends them through the pipeline instead. Both must agree.
TEST_F(ShapesTest, StraightWritesGiveThePipelinesCanvas) {
  // In turn: inside the canvas, over all four edges, corners swapped, wholly off the canvas, and
  // exactly the canvas.
  const CanvasRect rects[] = {{2, 3, 30, 20}, {-10, -5, 50, 70}, {35, 55, 5, 2}, {-100, -90, -50, -40}, {0, 0, 39, 59}};
  for (int shape = kDot; shape <= kFilledCircle; ++shape)
    for (const CanvasRect& r : rects)
      for (int pen : {1, 3}) {
        std::vector<std::uint8_t> canvases[2];
        for (int traced = 0; traced < 2; ++traced) {
          // Both runs draw into buffer 0, so each starts from black and its result is copied out
          // before the next.
          module.canvas.ClearImageBuffer(0, 0, 0, 0);
          settings().DrawMode = static_cast<std::uint8_t>(shape);
          settings().DrawStrength1.value = static_cast<std::int16_t>(pen);
          module.Header.DetailTrace = static_cast<std::uint8_t>(traced);
          Round(r.x1, r.y1, r.x2, r.y2);
          canvases[traced] = module.canvas.Block(0);
        }
        EXPECT_EQ(canvases[0], canvases[1]) << "shape " << shape << " pen " << pen << " at " << r.x1 << "," << r.y1;
      }
}

// Far beyond the canvas the 16-bit line terms and 32-bit ellipse terms wrap;
// the shapes still end, and plain ones only touch the canvas.
TEST_F(ShapesTest, ShapesSpanningTheWholeCoordinateRangeFinish) {
  for (int shape = kDot; shape <= kFilledCircle; ++shape) {
    module.canvas.ClearImageBuffer(0, 0, 0, 0);
    settings().DrawMode = static_cast<std::uint8_t>(shape);
    settings().DrawStrength1.value = 20;
    // The extent of 65535 does not fit 16 signed bits, where it becomes -1. The loop checks only
    // that each shape returns.
    Round(-32768, -32768, 32767, 32767);
  }
  settings().DrawMode = kFilledBox;
  Round(-32768, -32768, 32767, 32767);
  // The box covers the canvas whatever the loop left on it, so every one of the 2400 pixels must
  // be lit.
  EXPECT_EQ(LitPixels().size(), 40u * 60u);
}

}  // namespace
}  // namespace vm::test
