/*
 * Moves the two control points of one factory a step at a time and checks where each ends up, how
 * fast it goes and where it is drawn. A test writes run-time state and limits straight into the
 * factory's record, calls MoveControlPoint or ResetControlPoint, and reads the record back. The
 * expected numbers fix the order inside a step: pull, friction, velocity limits, the move, the
 * walls, then the tether. Point 1 has to be stepped before point 2, whose tether hangs on where
 * point 1 has just arrived.
 */
#include "engine/control_point_motion.h"

#include <gtest/gtest.h>

#include <cstring>

#include "cycle_test_support.h"
#include "engine/factory_reset.h"

namespace vm {
namespace {

// Canvas 100 x 80 (W = 99, H = 79); the factory's marker at (30, 20).
struct Motion : test::CycleFixture {
  Motion() : f(AddFactory()) {
    SetStraightMotion(f, 0, 0, 0, 0, 0, 0, 0, 0);
    for (TControlPointSettings& p : f.rec().Point) {
      // A neutral start: with minimum 0, maximum 100 and a tether of 9999, the speeds and
      // distances used below are not cut unless a test narrows a limit itself.
      p.MinVelocityX.value = p.MinVelocityY.value = 0;
      p.MaxVelocityX.value = p.MaxVelocityY.value = 100;
      p.MaxTetherX.value = p.MaxTetherY.value = 9999;
    }
  }
  TControlPointSettings& P(int i) { return f.rec().Point[i]; }
  // Writes the current state only; the start settings that a reset reads stay as they were.
  void Place(int i, int x, int y, int vx, int vy) {
    P(i).CurX = static_cast<std::int16_t>(x);
    P(i).CurY = static_cast<std::int16_t>(y);
    P(i).CurVelX = static_cast<std::int16_t>(vx);
    P(i).CurVelY = static_cast<std::int16_t>(vy);
  }
  void Step(int i = 0, std::int16_t pullX = 0, std::int16_t pullY = 0) { MoveControlPoint(m, f, i, pullX, pullY); }
  TFactory& f;
};

// Friction is subtracted from the signed velocity, so it does not stop at zero: 3 becomes 2, 1, 0,
// then -1 and on down until the maximum holds it at -5. The position moves by the velocity after
// friction and limit, which gives 50 + 3 - 25 = 28 at the end.
TEST_F(Motion, FrictionSlowsThenAcceleratesNegativeUpToTheMaximum) {
  Place(0, 50, 40, 3, 0);
  P(0).FrictionX.value = 1;
  P(0).MaxVelocityX.value = 5;
  std::vector<int> velocities;
  for (int i = 0; i < 10; ++i) {
    Step();
    velocities.push_back(P(0).CurVelX);
  }
  EXPECT_EQ(velocities, (std::vector<int>{2, 1, 0, -1, -2, -3, -4, -5, -5, -5}));
  EXPECT_EQ(+P(0).CurX, 50 + 2 + 1 + 0 - 1 - 2 - 3 - 4 - 5 - 5 - 5);
}

// The limits bound the magnitude, while velocity, pull and friction are signed amounts.
struct VelocityCase {
  int velocity, pull, friction, min, max, expected;
};

class VelocityLimits : public Motion, public ::testing::WithParamInterface<VelocityCase> {};

// The limits come last. Velocity 1 with friction 1 falls to 0 and is lifted to the minimum, +2; a
// pull of 30 on a resting point is cut to 10, where a pull added after the limits would have left
// 30.
TEST_P(VelocityLimits, HoldTheMagnitudeBetweenMinAndMax) {
  const VelocityCase& c = GetParam();
  Place(0, 50, 40, c.velocity, 0);
  P(0).FrictionX.value = static_cast<std::int16_t>(c.friction);
  P(0).MinVelocityX.value = static_cast<std::int16_t>(c.min);
  P(0).MaxVelocityX.value = static_cast<std::int16_t>(c.max);
  Step(0, static_cast<std::int16_t>(c.pull), 0);
  EXPECT_EQ(+P(0).CurVelX, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Motion, VelocityLimits,
                         ::testing::Values(VelocityCase{1, 0, 1, 2, 10, 2},      // zero leaves with +min
                                           VelocityCase{-1, 0, 0, 3, 10, -3},    // negative keeps its sign
                                           VelocityCase{20, 0, 0, 0, 10, 10},    //
                                           VelocityCase{-20, 0, 0, 0, 10, -10},  //
                                           VelocityCase{-1, 0, 2, 0, 10, -3},    // friction pushes negative
                                           VelocityCase{0, 4, 0, 0, 10, 4},      // the pull comes first
                                           VelocityCase{0, 30, 0, 0, 10, 10}));

struct WallCase {
  std::uint8_t mode;
  int x, y, vx, vy;      // before the step
  int ex, ey, evx, evy;  // after it
};

class Walls : public Motion, public ::testing::WithParamInterface<WallCase> {};

TEST_P(Walls, ReactAsTheirModeSays) {
  const WallCase& c = GetParam();
  P(0).WallReactionMode = c.mode;
  // The signs of these two are dropped on the edges: VelocityY is -2, yet the clockwise run goes
  // down the right side at +2 and up the left at -2.
  P(0).VelocityX.value = 3;  // the edge runs' speeds
  P(0).VelocityY.value = -2;
  Place(0, c.x, c.y, c.vx, c.vy);
  P(0).MinVelocityX.value = P(0).MinVelocityY.value = -100;
  Step();
  EXPECT_EQ((std::vector<int>{P(0).CurX, P(0).CurY, P(0).CurVelX, P(0).CurVelY}),
            (std::vector<int>{c.ex, c.ey, c.evx, c.evy}));
}

// The wall is tested after the move. Bounce turns 2 - 5 = -3 into 3, but leaves 98 + 5 = 103 and
// only reverses the speed. Wrap shifts by W or H: -3 becomes 96, and 102 becomes 3. Drift stops at
// -W and at twice W, so -110 becomes -99 and 220 becomes 198. The edge modes put the point on the
// wall it crossed and replace its velocity by one along that wall.
INSTANTIATE_TEST_SUITE_P(Motion, Walls,
                         ::testing::Values(
                             // Bounce: the low walls mirror the position, the high walls keep the overshoot.
                             WallCase{0, 98, 40, 5, 0, 103, 40, -5, 0}, WallCase{0, 2, 40, -5, 0, 3, 40, 5, 0},
                             WallCase{0, 50, 1, 0, -4, 50, 3, 0, 4}, WallCase{0, 50, 77, 0, 5, 50, 82, 0, -5},
                             // Wrap (W = 99, H = 79).
                             WallCase{2, 2, 40, -5, 0, 96, 40, -5, 0}, WallCase{2, 97, 40, 5, 0, 3, 40, 5, 0},
                             WallCase{2, 50, 1, 0, -4, 50, 76, 0, -4}, WallCase{2, 50, 78, 0, 4, 50, 3, 0, 4},
                             // Drift: one canvas size beyond either edge at most.
                             WallCase{3, -60, 40, -50, 0, -99, 40, -50, 0}, WallCase{3, 170, 40, 50, 0, 198, 40, 50, 0},
                             WallCase{3, -10, 40, -50, 0, -60, 40, -50, 0},
                             WallCase{3, 50, -70, 0, -20, 50, -79, 0, -20},
                             // Clockwise edge: up the left, right along the top, down the right, left along the bottom.
                             WallCase{4, 1, 40, -5, 0, 0, 40, 0, -2}, WallCase{4, 98, 40, 5, 0, 99, 40, 0, 2},
                             WallCase{4, 50, 1, 0, -5, 50, 0, 3, 0}, WallCase{4, 50, 78, 0, 5, 50, 79, -3, 0},
                             // Counter-clockwise edge: the other way round.
                             WallCase{5, 1, 40, -5, 0, 0, 40, 0, 2}, WallCase{5, 98, 40, 5, 0, 99, 40, 0, -2},
                             WallCase{5, 50, 1, 0, -5, 50, 0, -3, 0}, WallCase{5, 50, 78, 0, 5, 50, 79, 3, 0},
                             // A mode above 5 does nothing at the walls.
                             WallCase{6, 98, 40, 5, 0, 103, 40, 5, 0}));

// The reversed speed alone brings the point back: 103 - 5 = 98 is inside again, so there is no
// second reversal.
TEST_F(Motion, BounceLeavesTheOvershootAndComesBackNextStep) {
  P(0).WallReactionMode = 0;
  Place(0, 98, 40, 5, 0);
  Step();
  EXPECT_EQ(+P(0).CurX, 103);
  Step();
  EXPECT_EQ(+P(0).CurX, 98);
}

// The limit holds on repeated steps, not just on the first crossing: -50, -100 cut to -99, then
// -149 cut again; on the right 180, then 210 and 228, both cut to 198.
TEST_F(Motion, DriftNeverLeavesMoreThanOneCanvasWidth) {
  P(0).WallReactionMode = 3;
  Place(0, 0, 40, -50, 0);
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_EQ(+P(0).CurX, -99);
  Place(0, 150, 40, 30, 0);
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_EQ(+P(0).CurX, 198);
}

// A second generator with the same seed repeats the draws that the step should make, so both the
// values and their number are checked.
TEST_F(Motion, RandomBounceDrawsTheNewSpeedAndASidewaysSpeedWhenThereIsNone) {
  P(0).WallReactionMode = 1;
  P(0).VelocityX.value = -4;  // magnitudes are used
  P(0).VelocityY.value = 3;
  P(0).MinVelocityY.value = -100;
  m.Rng.Seed(12345);
  RandomGenerator expected;
  expected.Seed(12345);
  Place(0, 98, 40, 5, 0);
  Step();
  // The order of the draws matters: first the speed away from the wall, from |VelocityX| = 4, then
  // the sideways speed, from VelocityY = 3 as Random(2 * 3 + 1) - 3, which is centred on zero.
  const int vx = -(expected.Random(4) + 1);
  const int vy = expected.Random(7) - 3;
  EXPECT_EQ(+P(0).CurX, 103);
  EXPECT_EQ(+P(0).CurVelX, vx);
  EXPECT_EQ(+P(0).CurVelY, vy);
  // Equal seeds show that the step drew nothing beyond these two numbers.
  EXPECT_EQ(m.Rng.seed(), expected.seed());

  // At the left wall with a sideways speed already set only one number is drawn.
  Place(0, 2, 40, -5, 2);
  Step();
  EXPECT_EQ(+P(0).CurX, 3);
  EXPECT_EQ(+P(0).CurVelX, expected.Random(4) + 1);
  EXPECT_EQ(+P(0).CurVelY, 2);
  EXPECT_EQ(m.Rng.seed(), expected.seed());
}

struct TetherCase {
  int x, minTether, maxTether, expected;  // control point 1, anchored at the factory's x = 30
};

class Tethers : public Motion, public ::testing::WithParamInterface<TetherCase> {};

// The point is at rest, so the tether alone moves it. The minimum is applied before the maximum,
// and the maximum wins where they conflict: with limits 10 and 2, x = 33 is pushed out to 40 and
// then pulled in to 30 + 2 = 32. The other order would end at 40.
TEST_P(Tethers, HoldControlPointOneNearTheFactory) {
  const TetherCase& c = GetParam();
  P(0).MinTetherX.value = static_cast<std::int16_t>(c.minTether);
  P(0).MaxTetherX.value = static_cast<std::int16_t>(c.maxTether);
  Place(0, c.x, 40, 0, 0);
  Step();
  EXPECT_EQ(+P(0).CurX, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Motion, Tethers,
                         ::testing::Values(TetherCase{30, 10, 9999, 30},  // on the anchor: no side to push to
                                           TetherCase{35, 10, 9999, 40}, TetherCase{25, 10, 9999, 20},
                                           TetherCase{70, 0, 0, 30},  // pinned to the factory
                                           TetherCase{50, 0, 5, 35}, TetherCase{10, 0, 5, 25},
                                           TetherCase{33, 10, 2, 32}));  // both limits, one distance

// A maximum of 0 pins x to the anchor, which is point 1 after its move, 10 + 3 = 13. The y axis
// has its own limit, still 9999, so 60 stays.
TEST_F(Motion, ControlPointTwoIsTetheredToControlPointOneAsJustMoved) {
  Place(0, 10, 40, 3, 0);
  Place(1, 80, 60, 0, 0);
  P(1).MaxTetherX.value = 0;
  Step(0);
  Step(1);
  EXPECT_EQ(+P(1).CurX, 13);
  EXPECT_EQ(+P(1).CurY, 60);
}

TEST_F(Motion, TheTetherMayPullThePointOffTheCanvas) {
  f.Left = 0;
  P(0).WallReactionMode = 0;
  P(0).MinTetherX.value = 20;
  Place(0, 5, 40, -10, 0);  // bounces back to 5, then is held 20 right of the factory at x 0
  Step();
  EXPECT_EQ(+P(0).CurX, 20);
  // The bounce left a speed of +10, so the point goes to 30 and is then pinned to the factory at
  // -30. No wall is tested after the tether, or the point would not stay there.
  P(0).MinTetherX.value = 0;
  P(0).MaxTetherX.value = 0;
  f.Left = -30;
  Step();
  EXPECT_EQ(+P(0).CurX, -30);
}

struct MixCase {
  int mix, curX, drawX;
};

class Mixes : public Motion, public ::testing::WithParamInterface<MixCase> {};

// The drawn position is a blend, and CurX must stay unblended or the rounding would creep into the
// next step.
TEST_P(Mixes, WorkInStepsOfTenPercentWithTruncatingTerms) {
  const MixCase& c = GetParam();
  P(0).PathCorrMix.value = static_cast<std::int16_t>(c.mix);
  Place(0, c.curX, 40, 0, 0);
  Step();
  EXPECT_EQ(+P(0).DrawX, c.drawX);
  EXPECT_EQ(+P(0).CurX, c.curX);
}

// The mix is cut to whole tenths and each term is divided by itself. Mix 50 at x = 5 gives 25 / 10
// + 25 / 10 = 2 + 2 = 4; mix 45 counts as 4 tenths and gives 2 + 3 = 5. At x = 4000 the product
// 40000 wraps to -25536, hence -2553.
INSTANTIATE_TEST_SUITE_P(Motion, Mixes,
                         ::testing::Values(MixCase{0, 5, 5}, MixCase{100, 5, 5}, MixCase{50, 5, 4}, MixCase{45, 5, 5},
                                           MixCase{40, 5, 5}, MixCase{50, -7, -6},
                                           MixCase{100, 4000, -2553}));  // products are 16-bit

// The old drawn position has to be saved before the new one overwrites it, so 11 and 12 move to
// LastDraw while 51 and 41 take their place.
TEST_F(Motion, AStepRemembersTheLastDrawnPositionAndEndsTheReset) {
  P(0).DrawX = 11;
  P(0).DrawY = 12;
  P(0).JustReset = 1;
  Place(0, 50, 40, 1, 1);
  Step();
  EXPECT_EQ(+P(0).LastDrawX, 11);
  EXPECT_EQ(+P(0).LastDrawY, 12);
  EXPECT_EQ(+P(0).DrawX, 51);
  EXPECT_EQ(+P(0).DrawY, 41);
  EXPECT_EQ(+P(0).JustReset, 0);
}

// The offset flags choose the origin for each axis: x is relative, 20 - 10 = 10, and y is a plain
// canvas position, 7. The path state is zeroed, while DrawX and the Reserved bytes after it
// survive.
TEST_F(Motion, ResetStartsFromTheFactoryOrTheCanvasAndClearsThePathState) {
  m.DrawBoxLeft = 10;  // the factory is at canvas (20, 20)
  TControlPointSettings& p = P(1);
  p.LocX.value = -10;
  p.LocXOffset = 1;
  p.LocY.value = 7;
  p.LocYOffset = 0;
  p.VelocityX.value = 4;
  p.VelocityY.value = -3;
  p.Life.value = 9;
  p.DrawX = 77;
  p.PathStarted = 1;
  p.PathI = 5;
  p.PathCount = 99;
  p.PathF[7] = 1.5f;
  p.PathIntReserved2[23] = 0xAA;
  p.Reserved[0] = 0xBB;
  ResetControlPoint(m, f, 1);
  EXPECT_EQ(+p.CurX, 10);  // from the factory, not from control point 1
  EXPECT_EQ(+p.CurY, 7);
  EXPECT_EQ(+p.CurVelX, 4);
  EXPECT_EQ(+p.CurVelY, -3);
  EXPECT_EQ(+p.LifeLeft, 9);
  EXPECT_EQ(+p.JustReset, 1);
  EXPECT_EQ(+p.DrawX, 77);
  EXPECT_EQ(+p.PathStarted, 0);
  EXPECT_EQ(+p.PathI, 0);
  EXPECT_EQ(+p.PathCount, 0);
  EXPECT_EQ(+p.PathF[7], 0.0f);
  EXPECT_EQ(+p.PathIntReserved2[23], 0);
  EXPECT_EQ(+p.Reserved[0], 0xBB);
}

// Such an index is ignored, not clamped: a step applied to point 0 would have taken it to 51.
TEST_F(Motion, APointIndexOtherThanZeroOrOneDoesNothing) {
  Place(0, 50, 40, 1, 1);
  Step(2);
  Step(-1);
  ResetControlPoint(m, f, 7);
  EXPECT_EQ(+P(0).CurX, 50);
}

// Blocks loaded from files may hold any bytes: every step stays defined —
// the settings are never written, and the same bytes and pulls move the
// points the same way again.
TEST_F(Motion, AnyBytesInThePointBlocksRestartAndMoveSafely) {
  RandomGenerator bytes;
  bytes.Seed(2024);
  auto word = [&] { return static_cast<std::int16_t>(bytes.Random(256) << 8 | bytes.Random(256)); };
  auto* raw = reinterpret_cast<std::uint8_t*>(&f.rec().Point[0]);
  for (int trial = 0; trial < 300; ++trial) {
    for (std::size_t i = 0; i < 2 * sizeof(TControlPointSettings); ++i)
      raw[i] = static_cast<std::uint8_t>(bytes.Random(256));
    P(0).PathCorrection = P(1).PathCorrection = 0;
    // Gives modes 0 to 6, so the walls' unknown mode is covered as well as the six known ones.
    P(0).WallReactionMode = static_cast<std::uint8_t>(P(0).WallReactionMode % 7);
    f.Left = word();
    std::int16_t pulls[8];
    for (std::int16_t& pull : pulls) pull = word();
    const TFactoryRecord before = f.rec();
    const std::uint32_t seed = m.Rng.seed();
    auto move = [&] {
      // Odd trials restart a point first, in turn point 0 (trial 1) and point 1 (trial 3).
      if (trial % 2) ResetControlPoint(m, f, trial % 4 / 2);
      for (int step = 0; step < 4; ++step) {
        Step(0, pulls[2 * step], pulls[2 * step + 1]);
        Step(1);
      }
    };
    move();
    const TFactoryRecord after = f.rec();
    EXPECT_EQ(std::memcmp(&before.Settings, &after.Settings, sizeof after.Settings), 0) << "trial " << trial;
    // The replay needs both the record and the seed back, because a random bounce draws from the
    // module's generator.
    f.rec() = before;
    m.Rng.Seed(seed);
    move();
    EXPECT_EQ(std::memcmp(&after.Point, &f.rec().Point, sizeof after.Point), 0) << "trial " << trial;
  }
}

TEST(FactoryPositionTest, IsTheMarkerCornerOnTheCanvas) {
  test::RecordingHost host;
  Module m{host};
  TFactory f;
  f.Left = 40;
  f.Top = 25;
  m.DrawBoxLeft = 15;
  m.DrawBoxTop = 5;
  // The marker's corner less the draw box's corner: 40 - 15 = 25 and 25 - 5 = 20.
  const CanvasPoint p = FactoryPosition(m, f);
  EXPECT_EQ(p.x, 25);
  EXPECT_EQ(p.y, 20);
}

}  // namespace
}  // namespace vm
