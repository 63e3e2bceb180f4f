/*
 * Runs the paths that sweep or tile the canvas and compares whole lists of drawn positions. Steps
 * applies a path type repeatedly to point 0, whose path state survives from one call of Steps to
 * the next, so a test that wants a new sweep calls ResetControlPoint in between. The last test
 * goes through MoveControlPoint instead, where the path's result is mixed with the point's own
 * position.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/control_point_motion.h"
#include "engine/factory_reset.h"
#include "engine/path_corrections.h"
#include "engine_fixture.h"

namespace vm {
namespace {

using XY = std::pair<int, int>;
using Path = std::vector<XY>;

// A 200 x 100 canvas: W = 199, H = 99.
struct PathSweeps : test::EngineFixture {
  Path Steps(std::uint8_t type, std::int16_t s1, std::int16_t s2, std::int16_t s3, int n) {
    TControlPointSettings& cp = point(0);
    cp.PathCorrection = type;
    cp.PathCorrStrength1.value = s1;
    cp.PathCorrStrength2.value = s2;
    cp.PathCorrStrength3.value = s3;
    Path out;
    for (int i = 0; i < n; ++i) {
      // The own position (7, 9) lies on none of the expected grids, so a path that leaves the
      // point alone is easy to tell from one that places it.
      cp.CurX = cp.DrawX = 7;
      cp.CurY = cp.DrawY = 9;
      ApplyPathCorrection(module, factory(), 0);
      out.push_back({+cp.DrawX, +cp.DrawY});
    }
    return out;
  }
};

TEST_F(PathSweeps, CoverLeftToRightTurnsAtTheEdges) {
  // The stride is S1 + 1 = 50. A column ends once y has passed 99, and the next one starts 50 to
  // the right and already 50 back. Going up, the turn comes only at y = -100, so the sweep runs a
  // canvas height above the top edge before it comes down again.
  const Path expected = {{0, 0},     {0, 50},    {0, 100}, {50, 50},  {50, 0},    {50, -50},
                         {50, -100}, {100, -50}, {100, 0}, {100, 50}, {100, 100}, {150, 50}};
  EXPECT_EQ(Steps(12, 49, 0, 0, 12), expected);
}

TEST_F(PathSweeps, CoverTopToBottomSweepsRows) {
  const Path path = Steps(13, 49, 0, 0, 7);
  const Path expected = {{0, 0}, {50, 0}, {100, 0}, {150, 0}, {200, 0}, {150, 50}, {100, 50}};
  EXPECT_EQ(path, expected);
}

TEST_F(PathSweeps, CoverFromTheBottomRightCorner) {
  // Start at (W - S1 + 1, H - S1 + 1) = (151, 51), steps -50.
  EXPECT_EQ(Steps(14, 49, 0, 0, 4), (Path{{151, 51}, {151, 1}, {151, -49}, {151, -99}}));
  // Type 15 starts in the same corner but moves along x first. Without the reset it would continue
  // from the state type 14 left behind.
  ResetControlPoint(module, factory(), 0);
  EXPECT_EQ(Steps(15, 49, 0, 0, 3), (Path{{151, 51}, {101, 51}, {51, 51}}));
}

TEST_F(PathSweeps, RestartBeginsTheSweepAtItsCornerAgain) {
  const Path first = Steps(12, 49, 0, 0, 5);
  ResetControlPoint(module, factory(), 0);
  EXPECT_EQ(Steps(12, 49, 0, 0, 5), first);
}

// With both counts 0 the cells come from the canvas: 200 / 50 = 4 columns and 100 / 50 = 2 rows.
// The ninth step therefore wraps to (0, 0).
TEST_F(PathSweeps, TileFillsTheCanvasRowByRow) {
  const Path expected = {{0, 0}, {50, 0}, {100, 0}, {150, 0}, {0, 50}, {50, 50}, {100, 50}, {150, 50}, {0, 0}, {50, 0}};
  EXPECT_EQ(Steps(18, 50, 0, 0, 10), expected);
}

TEST_F(PathSweeps, TileWithGivenCellCounts) {
  // Two columns and three rows of size 10 make six cells, so the seventh step is the first cell
  // again, however much canvas is left.
  EXPECT_EQ(Steps(18, 10, 2, 3, 7), (Path{{0, 0}, {10, 0}, {0, 10}, {10, 10}, {0, 20}, {10, 20}, {0, 0}}));
}

TEST_F(PathSweeps, TileWithZeroSizeLeavesThePointsOwnPosition) {
  EXPECT_EQ(Steps(18, 0, 0, 0, 2), (Path{{7, 9}, {7, 9}}));
  EXPECT_EQ(+point(0).PathStarted, 0);  // it sets itself up once the size is not 0
  EXPECT_EQ(Steps(18, 50, 0, 0, 2), (Path{{0, 0}, {50, 0}}));
}

// The mix of the motion step follows the path: with PathCorrMix 50 the drawn
// position lies halfway, each term truncated, between the point and the path.
TEST_F(PathSweeps, AbsolutePositionWithMixFifty) {
  TControlPointSettings& cp = point(0);
  cp.PathCorrection = 17;
  cp.PathCorrStrength1.value = 101;
  cp.PathCorrStrength2.value = -31;
  cp.PathCorrMix.value = 50;
  // Zero velocity and zero velocity limits keep the point at (11, 20), so the mix works with known
  // numbers.
  cp.FrictionX.value = cp.FrictionY.value = 0;
  cp.MinVelocityX.value = cp.MinVelocityY.value = 0;
  cp.MaxVelocityX.value = cp.MaxVelocityY.value = 0;
  cp.MinTetherX.value = cp.MinTetherY.value = 0;
  cp.MaxTetherX.value = cp.MaxTetherY.value = 1000;
  cp.CurX = 11;
  cp.CurY = 20;
  cp.CurVelX = cp.CurVelY = 0;
  MoveControlPoint(module, factory(), 0, 0, 0);
  // Truncating each term gives 50 + 5 = 55. Adding before the division would give 560 / 10 = 56,
  // so this x shows which of the two is done.
  EXPECT_EQ(+cp.DrawX, 101 * 5 / 10 + 11 * 5 / 10);  // 50 + 5
  EXPECT_EQ(+cp.DrawY, -31 * 5 / 10 + 20 * 5 / 10);  // -15 + 10
}

}  // namespace
}  // namespace vm
