/*
 * Checks which pixels lines, pen points and spans plot, and in what order. The points are read
 * back from the host's trace, which Traced clears so that each check sees only its own plot.
 */
#include "effects/pen_plotting.h"

#include "draw/draw_fixture.h"

namespace vm::test {
namespace {

struct PenPlottingTest : DrawFixture {
  PenPlottingTest() {
    module.Draw.ctx.DetailTraceOn = 1;
    module.Draw.ctx.PenWidth = 1;
  }
  Points Traced() {
    Points p = TracedPoints();
    host.trace.clear();
    return p;
  }
  const PlotArgs args{0x11, 0x22, 0x33};
};

TEST_F(PenPlottingTest, PenLineErrorStartsAtZeroSoTheMinorAxisMovesLate) {
  // The single step in y comes with the last of the four steps in x. Drawn backwards, the line
  // therefore covers other pixels.
  DrawPenLine(module, 0, 0, 4, 1, args);
  EXPECT_EQ(Traced(), (Points{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}}));
  DrawPenLine(module, 4, 1, 0, 0, args);
  EXPECT_EQ(Traced(), (Points{{4, 1}, {3, 1}, {2, 1}, {1, 1}, {0, 0}}));
  DrawPenLine(module, 1, 0, 0, 3, args);  // y-major
  EXPECT_EQ(Traced(), (Points{{1, 0}, {1, 1}, {1, 2}, {0, 3}}));
  DrawPenLine(module, 0, 0, 2, 2, args);  // a diagonal counts as x-major
  EXPECT_EQ(Traced(), (Points{{0, 0}, {1, 1}, {2, 2}}));
}

TEST_F(PenPlottingTest, PenPointIsASquareHangingFromItsTopLeftCorner) {
  DrawPenLine(module, 5, 5, 5, 5, args);
  EXPECT_EQ(Traced(), (Points{{5, 5}}));
  // Width 2 covers offsets 0 to 2 both ways, so nine points row by row, while width 1 and anything
  // below it plot a single point.
  module.Draw.ctx.PenWidth = 2;
  DrawPenLine(module, 5, 5, 5, 5, args);
  EXPECT_EQ(Traced(), (Points{{5, 5}, {6, 5}, {7, 5}, {5, 6}, {6, 6}, {7, 6}, {5, 7}, {6, 7}, {7, 7}}));
  for (int width : {0, -3}) {
    module.Draw.ctx.PenWidth = static_cast<std::int16_t>(width);
    PlotPenPoint(module, 2, 3, args);
    EXPECT_EQ(Traced(), (Points{{2, 3}})) << "width " << width;
  }
}

TEST_F(PenPlottingTest, SpanRunsLeftToRightAndIgnoresThePen) {
  module.Draw.ctx.PenWidth = 5;
  DrawSpan(module, 4, 1, 2, args);
  EXPECT_EQ(Traced(), (Points{{1, 2}, {2, 2}, {3, 2}, {4, 2}}));
}

TEST_F(PenPlottingTest, PixelsCarryTheColourToTheCanvas) {
  DrawSpan(module, 0, 1, 0, args);
  EXPECT_EQ(module.canvas.ReadPixel(0, 1, 0), (RGB{0x11, 0x22, 0x33}));
}

}  // namespace
}  // namespace vm::test
