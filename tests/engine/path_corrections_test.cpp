/*
 * Checks where ApplyPathCorrection puts a control point's drawn position. Use stores a path type
 * and its three strengths in the point, and Step sets the point's own position, applies the path
 * once and returns DrawX/DrawY. Progress along a path is kept in the control point between calls,
 * so repeated Steps trace a figure and ResetControlPoint makes it begin again. Figures built
 * around the factory need PlaceFactory first, while Relative and Follow also read the other
 * control point, so there the order of the steps matters.
 */
#include "engine/path_corrections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/factory_reset.h"
#include "engine_fixture.h"

namespace vm {
namespace {

using XY = std::pair<int, int>;

// Steps one control point's path directly: the point sits at (x, y) after its
// own motion, DrawX/DrawY start there (as the motion step leaves them), and the
// path may replace them.
struct PathCorrections : test::EngineFixture {
  void Use(int p, std::uint8_t type, std::int16_t s1 = 0, std::int16_t s2 = 0, std::int16_t s3 = 0) {
    point(p).PathCorrection = type;
    point(p).PathCorrStrength1.value = s1;
    point(p).PathCorrStrength2.value = s2;
    point(p).PathCorrStrength3.value = s3;
  }
  XY Step(int p, std::int16_t x, std::int16_t y) {
    TControlPointSettings& cp = point(p);
    // Cur and Draw are rewritten before each application, so a step never starts from the position
    // the previous one drew. Only the path's own counters carry over.
    cp.CurX = cp.DrawX = x;
    cp.CurY = cp.DrawY = y;
    ApplyPathCorrection(module, factory(), p);
    EXPECT_EQ(+cp.CurX, x);  // a path never moves the point itself
    EXPECT_EQ(+cp.CurY, y);
    return {+cp.DrawX, +cp.DrawY};
  }
  // Applies the path n times from the same own position, so differences between entries come from
  // the path's progress alone. Entry i is the result of application i + 1.
  std::vector<XY> Steps(int p, int n, std::int16_t x = 0, std::int16_t y = 0) {
    std::vector<XY> out;
    for (int i = 0; i < n; ++i) out.push_back(Step(p, x, y));
    return out;
  }
};

TEST_F(PathCorrections, NoneAndUnknownTypesLeaveTheDrawnPosition) {
  // The strengths are nonzero so that a type which wrongly used them would move the point away
  // from (12, 34).
  for (std::uint8_t type : {0, 20, 255}) {
    Use(0, type, 5, 5, 5);
    EXPECT_EQ(Step(0, 12, 34), (XY{12, 34})) << "type " << +type;
  }
}

// The centre is the factory at (300, 200) and the second strength is the radius, 100. Entry 90 is
// a quarter turn and lands at y = 200 + 100, below the centre on a canvas whose y grows downwards.
// One degree already moves y by about 1.7, so entries 0 and 1 must differ.
TEST_F(PathCorrections, CircleStepsZeroNinetyAndThreeSixtyOne) {
  PlaceFactory(factory(), 300, 200);
  Use(0, 3, 1, 100);
  const std::vector<XY> path = Steps(0, 362, 5, 5);
  EXPECT_EQ(path[0], (XY{400, 200}));
  EXPECT_EQ(path[90], (XY{300, 300}));
  EXPECT_EQ(path[180], (XY{200, 200}));
  EXPECT_EQ(path[360], (XY{400, 200}));  // k = 360 and k = 0 meet: one step of rest
  EXPECT_EQ(path[361], (XY{400, 200}));
  EXPECT_NE(path[1], path[0]);
}

TEST_F(PathCorrections, RelativeHangsPointTwoOnPointOnesDrawnPosition) {
  Use(1, 1);
  point(0).CurX = 10;
  point(0).CurY = 10;
  point(0).DrawX = 50;
  point(0).DrawY = 60;
  // The offset from point 1's own position is added to its drawn one: x = 50 + (15 - 10) = 55, y =
  // 60 + (7 - 10) = 57.
  EXPECT_EQ(Step(1, 15, 7), (XY{55, 57}));
  Use(0, 1);
  EXPECT_EQ(Step(0, 3, 4), (XY{3, 4}));  // point 1 has nothing to hang on
}

TEST_F(PathCorrections, FollowTakesTheOtherPointsPreviousDrawing) {
  Use(0, 2);
  Use(1, 2);
  TFactorySettings& s = factory().rec().Settings;
  // Before the first draw point 1 stays, point 2 joins point 1.
  s.DrawCount = 1;
  point(0).JustReset = 0;
  point(1).JustReset = 0;
  EXPECT_EQ(Step(0, 10, 20), (XY{10, 20}));
  // Point 2 lands on (10, 20) because the step before left point 1's DrawX/DrawY there, so point 1
  // must be stepped first.
  EXPECT_EQ(Step(1, 90, 80), (XY{10, 20}));
  // Later each takes the other's LastDraw.
  s.DrawCount = 5;
  point(0).LastDrawX = 1;
  point(0).LastDrawY = 2;
  point(1).LastDrawX = 3;
  point(1).LastDrawY = 4;
  EXPECT_EQ(Step(0, 10, 20), (XY{3, 4}));
  EXPECT_EQ(Step(1, 90, 80), (XY{1, 2}));
  // Right after its restart a point behaves as before the first draw.
  point(1).JustReset = 1;
  point(0).DrawX = 7;
  point(0).DrawY = 8;
  EXPECT_EQ(Step(1, 90, 80), (XY{7, 8}));
}

TEST_F(PathCorrections, WaveDrivesXByYAndYByX) {
  Use(0, 4, 10, 30, 0);  // A = (30 div 3) x 10 = 100
  EXPECT_EQ(Step(0, 50, 15), (XY{50 + static_cast<int>(100 * std::sin(1.5)), 15}));
  Use(0, 4, 10, 30, 1);
  EXPECT_EQ(Step(0, 50, 15), (XY{50, 15 + static_cast<int>(100 * std::sin(5.0))}));
  Use(0, 4, 10, 30, 2);
  // sin(1.5) gives 99.7, cut to 99, and sin(5.0) gives -95.9, cut towards zero to -95. The y wave
  // is taken from the original x of 50, not from the 149 just computed.
  EXPECT_EQ(Step(0, 50, 15), (XY{149, 15 - 95}));
  Use(0, 4, 10, 30, 3);
  EXPECT_EQ(Step(0, 50, 15), (XY{50, 15}));
}

TEST_F(PathCorrections, WaveWithZeroFrequencyLeavesThePointsOwnPosition) {
  Use(0, 4, 0, 30, 2);
  EXPECT_EQ(Step(0, 50, 15), (XY{50, 15}));
}

// The first step has angle 2 and radius 2, which rounds to an offset of (-1, 2). With the radius
// growing by about 2 a step, the fourth is near 8, well over the first plus 4.
TEST_F(PathCorrections, SpiralGrowsFromTheFactoryAndRestartsAtRadiusZero) {
  PlaceFactory(factory(), 100, 50);
  Use(0, 6, 50);  // q = 10: a = 1, delta = 2
  const std::vector<XY> path = Steps(0, 4);
  EXPECT_EQ(path[0], (XY{100 + static_cast<int>(std::nearbyint(2 * std::cos(2.0))),
                         50 + static_cast<int>(std::nearbyint(2 * std::sin(2.0)))}));
  auto radius = [](XY p) { return std::hypot(p.first - 100, p.second - 50); };
  EXPECT_GT(radius(path[3]), radius(path[0]) + 4);
  ResetControlPoint(module, factory(), 0);
  EXPECT_EQ(Step(0, 0, 0), path[0]);
}

TEST_F(PathCorrections, FiguresStayNearTheFactory) {
  PlaceFactory(factory(), 100, 50);
  for (std::uint8_t type : {5, 7, 8, 9, 10, 11}) {
    Use(0, type, 50);
    // The types share the path state of point 0, so without the reset a figure would go on from
    // where the previous type stopped.
    ResetControlPoint(module, factory(), 0);
    for (const XY& p : Steps(0, 2000)) {
      // The unary plus in the message promotes the byte to int, which prints it as a number
      // instead of a character.
      ASSERT_LT(std::abs(p.first - 100), 700) << "type " << +type;
      ASSERT_LT(std::abs(p.second - 50), 700) << "type " << +type;
    }
  }
}

TEST_F(PathCorrections, MandelaAndKleinBottleStartAtTheirFirstPoint) {
  PlaceFactory(factory(), 100, 50);
  struct Case {
    std::uint8_t type;
    XY first;
  } cases[] = {{7, {100, 50}}, {8, {100, 50}}, {9, {197, 50}}, {10, {197, 50}}};
  for (const Case& c : cases) {
    Use(0, c.type, 50);
    ResetControlPoint(module, factory(), 0);
    EXPECT_EQ(Step(0, 0, 0), c.first) << "type " << +c.type;
  }
}

TEST_F(PathCorrections, FeatherFractalStartsAtThreeTimesS1) {
  PlaceFactory(factory(), 100, 50);
  Use(0, 11, 10);
  EXPECT_EQ(Step(0, 0, 0), (XY{130, 50}));
  EXPECT_EQ(+point(0).PathStarted, 1);
  EXPECT_EQ(+point(0).PathLimit, 920000);
  EXPECT_EQ(+point(0).PathCount, 1);
}

TEST_F(PathCorrections, FeatherFractalTurnsAtItsLimit) {
  Use(0, 11, 10);
  Step(0, 0, 0);
  // The first step has set the limit, so pushing the count past 920000 by hand reaches the turn
  // without walking the whole way. The next step reverses the direction and leaves the count just
  // below the limit.
  point(0).PathCount = 920001;
  Step(0, 0, 0);
  EXPECT_EQ(+point(0).PathStarted, -1);
  EXPECT_EQ(+point(0).PathCount, 919999);
  EXPECT_EQ(+point(0).PathF[1], 0.0f);  // b
}

TEST_F(PathCorrections, JitterDrawsXThenY) {
  Use(0, 16, 10);
  module.Rng.Seed(5);
  const XY p = Step(0, 50, 50);
  RandomGenerator g;
  g.Seed(5);
  // The declarators are evaluated left to right, so dx takes the first number of the seed and dy
  // the second. Swapping them would break the match with the path.
  const int dx = g.Random(10) - 5, dy = g.Random(10) - 5;
  EXPECT_EQ(p, (XY{50 + dx, 50 + dy}));
}

TEST_F(PathCorrections, AbsolutePosition) {
  Use(0, 17, 123, 45);
  EXPECT_EQ(Step(0, 5, 6), (XY{123, 45}));
}

}  // namespace
}  // namespace vm
