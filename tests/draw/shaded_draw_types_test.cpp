/*
 * Draws the highlight and fade types and checks the colour of each step as well as its place. The
 * highlight tests set a highlight exactly 100 above the round colour, which turns every ramp into
 * round numbers. Spheres, pyramids and lines are compared with literal lifts, while the edge types
 * are compared with the blend function itself, so those tests pin where a step falls rather than
 * its arithmetic. The fade test sets up its own canvas size, because the fade is scaled by it.
 */
#include <gtest/gtest.h>

#include <set>

#include "draw/highlight_ramp.h"
#include "draw_type_fixture.h"

namespace vm::test {
namespace {

using Shaded = DrawTypeFixture;

constexpr int kSphere = 9, kPyramid = 10, kLineEnd = 11, kLineCenter = 12;
constexpr int kLargeFade = 30, kSmallFade = 31;

// The round colour plus the same amount on every channel.
RGB Lifted(int amount) {
  // The sums must stay within a byte: the largest lift used is 100, which takes the round colour
  // 17, 34, 51 to 117, 134, 151.
  return {static_cast<std::uint8_t>(kRound.r + amount), static_cast<std::uint8_t>(kRound.g + amount),
          static_cast<std::uint8_t>(kRound.b + amount)};
}

// The highlight is the round colour plus 100 on every channel, so a ramp over
// n steps moves 100 / n per step.
struct ShadedRamp : Shaded {
  // Red is the lowest byte of this value and blue the third: 0x75 is 117, 0x86 is 134 and 0x97 is
  // 151.
  ShadedRamp() { colors().Hilight = 0x00978675; }  // r 117, g 134, b 151
};

// Colour of step k out of n on the way from the round colour to the highlight; k = 0 is the round
// colour.
RGB BlendOf(int k, int n) {
  const Rgb16 c = BlendToHighlight(kRound.r, kRound.g, kRound.b, 0x00978675, n, k, 0);
  return {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g), static_cast<std::uint8_t>(c.b)};
}

TEST_F(ShadedRamp, SphereOfWidthFourIsARoundDiscWithAHalfWayCross) {
  Draw(kSphere, 2, 2, 6, 6);
  const RGB half = Lifted(50);
  // Width 4 gives radius 2 and so two steps: the full disc in the round colour, then a disc of
  // radius 1 lifted by 100 x 1 / 2 = 50. The full highlight is never reached, not even at the
  // centre.
  const std::set<std::pair<int, int>> cross = {{4, 3}, {3, 4}, {4, 4}, {5, 4}, {4, 5}};
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) {
      const bool inDisc = (y >= 3 && y <= 5 && x >= 2 && x <= 6) || ((y == 2 || y == 6) && x >= 3 && x <= 5);
      const RGB want = cross.count({x, y}) ? half : inDisc ? kRound : RGB{};
      EXPECT_EQ(Pixel(x, y), want) << x << "," << y;
    }
  }
}

TEST_F(ShadedRamp, PyramidOfWidthFourIsARingAroundAHalfWaySquare) {
  Draw(kPyramid, 2, 2, 6, 6);
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) {
      const bool outer = x >= 2 && x <= 6 && y >= 2 && y <= 6;
      // The second square is one pixel further in on each side and takes the same half-way lift as
      // the sphere's inner disc.
      const bool inner = x >= 3 && x <= 5 && y >= 3 && y <= 5;
      EXPECT_EQ(Pixel(x, y), inner ? Lifted(50) : outer ? kRound : RGB{}) << x << "," << y;
    }
  }
}

TEST_F(ShadedRamp, SphereOfWidthOneDrawsNothing) {
  Draw(kSphere, 2, 2, 3, 3);
  EXPECT_TRUE(LitPixels().empty());
}

TEST_F(ShadedRamp, LineCentreHighlightPeaksInTheMiddleAndComesFourFifthsBack) {
  Draw(kLineCenter, 0, 0, 10, 0);
  // Each half has five steps of 20. The way back starts again at the full 100, so x 5 and x 6
  // share the peak and the last pixel ends at 20 instead of the round colour.
  const int lift[11] = {0, 20, 40, 60, 80, 100, 100, 80, 60, 40, 20};
  for (int x = 0; x <= 10; ++x) EXPECT_EQ(Pixel(x, 0), Lifted(lift[x])) << x;
}

TEST_F(ShadedRamp, LineEndHighlightReachesTheHighlightAtControlPointTwo) {
  // Drawn from right to left, so that the ramp is seen to follow the order of the control points
  // and not the x axis.
  Draw(kLineEnd, 10, 3, 0, 3);
  for (int k = 0; k <= 10; ++k) EXPECT_EQ(Pixel(10 - k, 3), Lifted(10 * k)) << k;
}

TEST_F(ShadedRamp, LineHighlightsStepLikeThePenLine) {
  EXPECT_EQ(PlotsOf(kLineEnd, 0, 0, 4, 1), (Points{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}}));
}

// Type, the line drawn in the round colour, the line left undrawn (x for the
// vertical types, y for the horizontal ones) on the box 10..20 x 10..20.
struct EdgeCase {
  int type;
  bool vertical;
  int roundLine, undrawnLine, step;
};

TEST_F(ShadedRamp, EdgeHighlightsLeaveTheHighlightSideUndrawn) {
  const EdgeCase cases[] = {
      {13, true, 10, 20, 1}, {14, true, 20, 10, -1}, {15, false, 10, 20, 1}, {16, false, 20, 10, -1}};
  for (const EdgeCase& e : cases) {
    Fill(0, {});
    Draw(e.type, 10, 10, 20, 20);
    auto at = [&](int line, int along) { return e.vertical ? Pixel(line, along) : Pixel(along, line); };
    for (int along = 10; along <= 20; ++along) {
      // Line k lies k pixels from the round line towards the highlight side. For type 14 and k = 3
      // that is x 17, lifted by 30. Step 10 would be the full highlight, and it is the line
      // checked below as undrawn.
      for (int k = 0; k < 10; ++k) EXPECT_EQ(at(e.roundLine + e.step * k, along), BlendOf(k, 10)) << e.type;
      EXPECT_EQ(at(e.undrawnLine, along), RGB{}) << e.type;
    }
  }
}

// Type, the first L's corner, the last L's two lines, the corner left undrawn,
// on the square (0, 0)-(10, 10).
struct CornerCase {
  int type;
  std::pair<int, int> firstCorner;
  Points lastL;
  std::pair<int, int> undrawn;
};

TEST_F(ShadedRamp, CornerHighlightsNestLShapesTowardTheirCorner) {
  const CornerCase cases[] = {
      {17, {0, 0}, {{9, 9}, {10, 9}, {9, 9}, {9, 10}}, {10, 10}},
      {18, {10, 0}, {{1, 9}, {0, 9}, {1, 9}, {1, 10}}, {0, 10}},
      {19, {0, 10}, {{9, 1}, {9, 0}, {9, 1}, {10, 1}}, {10, 0}},
      {20, {10, 10}, {{1, 1}, {1, 0}, {1, 1}, {0, 1}}, {0, 0}},
  };
  for (const CornerCase& c : cases) {
    Fill(0, {});
    // Ten nested Ls are drawn, each with two arms that both plot the shared corner. The first has
    // arms of 11 pixels and the last of 2, which is why the final four plots are exactly the last
    // L. An eleventh L would be the single pixel in the opposite corner.
    const Points plots = PlotsOf(c.type, 0, 0, 10, 10);
    ASSERT_EQ(plots.size(), 130u) << c.type;  // 2 x (11 + 10 + ... + 2)
    EXPECT_EQ(plots.front(), c.firstCorner) << c.type;
    EXPECT_EQ(Points(plots.end() - 4, plots.end()), c.lastL) << c.type;
    EXPECT_EQ(Pixel(c.firstCorner.first, c.firstCorner.second), kRound) << c.type;
    EXPECT_EQ(Pixel(c.undrawn.first, c.undrawn.second), RGB{}) << c.type;
  }
}

TEST_F(ShadedRamp, FirstCornerLRunsAlongTheTopThenTheLeftEdge) {
  const Points plots = PlotsOf(17, 0, 0, 10, 10);
  for (int k = 0; k <= 10; ++k) {
    EXPECT_EQ(plots[k], std::make_pair(k, 0));
    // The second arm starts at index 11 and plots the corner (0, 0) again.
    EXPECT_EQ(plots[11 + k], std::make_pair(0, k));
  }
}

TEST_F(ShadedRamp, AMirroredBoxStillShadesTowardTheNamedCorner) {
  for (int type = 13; type <= 20; ++type) {
    Fill(0, {});
    Draw(type, 0, 0, 10, 10);
    std::vector<RGB> upright;
    for (int y = 0; y <= 10; ++y)
      for (int x = 0; x <= 10; ++x) upright.push_back(Pixel(x, y));
    Fill(0, {});
    // Swapping the control points must not move the shading for these types: the side or corner
    // belongs to the type, unlike the line end highlight, which follows the control points.
    Draw(type, 10, 10, 0, 0);
    std::vector<RGB> mirrored;
    for (int y = 0; y <= 10; ++y)
      for (int x = 0; x <= 10; ++x) mirrored.push_back(Pixel(x, y));
    EXPECT_EQ(mirrored, upright) << type;
  }
}

TEST_F(Shaded, LineFadesDarkenByTheCanvasScaledExtent) {
  // The fade scales with 128 / 640 and 128 / 480, so the expected values hold for this canvas size
  // only.
  UseCanvas(640, 480);
  const RGB bright{200, 150, 100};
  struct Case {
    int type, x2;
    int fade;
  } cases[] = {
      {kLargeFade, 480, 128},  // Trunc(480 x (128 / 480))
      {kLargeFade, 240, 64},
      {kSmallFade, 240, 192},  // Trunc(640 x (128 / 640)) + Trunc(240 x (128 / 480))
      {kSmallFade, 480, 128},
  };
  for (const Case& c : cases) {
    Fill(0, {});
    Draw(c.type, 0, 5, c.x2, 5, bright);
    // A channel stops at 0 instead of wrapping: a fade of 128 turns 200, 150, 100 into 72, 22, 0.
    // The large fade darkens more as the line gets longer, the small fade less.
    auto faded = [&](int ch) { return static_cast<std::uint8_t>(std::max(ch - c.fade, 0)); };
    EXPECT_EQ(Pixel(c.x2 / 2, 5), (RGB{faded(200), faded(150), faded(100)})) << c.type << " " << c.x2;
  }
}

}  // namespace
}  // namespace vm::test
