/*
 * Checks EvaluateValueControl type by type: cyclic ramps, random and jittered values, canvas,
 * point and paint positions, point distance and the sixteen interactive bars. A test builds a
 * control from type, Min, Max and cycle count, and compares the result with fixed numbers or
 * bounds. The other inputs live in the module and the factory, so they are set before the call.
 * Evaluation also writes to the module: a random type advances Rng, and an interactive type
 * updates the label and steps of its bar.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/value_controls.h"
#include "engine_fixture.h"

namespace vm {
namespace {

using test::Control;

struct ValueTypes : test::EngineFixture {
  // Both ends are included, so 0 to 10 gives eleven values. Cycles run in rising order, which
  // matters to the random types because they draw from the shared module.Rng.
  std::vector<int> Run(const TValueControl& c, int fromCycle, int toCycle) {
    std::vector<int> out;
    for (int cycle = fromCycle; cycle <= toCycle; ++cycle)
      out.push_back(EvaluateValueControl(module, c, cycle, factory()));
    return out;
  }
};

TEST_F(ValueTypes, CyclicTypesCycleByCycle) {
  // Types 1 and 2 cross the range once in 10 cycles, a step of 10, and type 1 stops at 90 without
  // reaching Max. Types 3 and 4 go there and back, so their step is 20. Cycle 10 is phase 0 again.
  struct Case {
    std::uint8_t type;
    std::vector<int> values;  // cycles 0 .. 10
  } cases[] = {
      {1, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 0}},
      {2, {100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 100}},
      {3, {0, 20, 40, 60, 80, 100, 80, 60, 40, 20, 0}},
      {4, {100, 80, 60, 40, 20, 0, 20, 40, 60, 80, 100}},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(Control(c.type, 0, 100, 10), 0, 10), c.values) << "type " << +c.type;
}

TEST_F(ValueTypes, ZeroCyclesActsAsOne) {
  // With a count of 1 the phase is 0 at every cycle, which leaves type 1 at Min and type 2 at Max.
  EXPECT_EQ(Run(Control(1, 5, 100, 0), 0, 3), (std::vector<int>{5, 5, 5, 5}));
  EXPECT_EQ(Run(Control(2, 5, 100, 0), 0, 3), (std::vector<int>{100, 100, 100, 100}));
}

TEST_F(ValueTypes, StepIsAThirtyTwoBitFloat) {
  // range 100 over 3 cycles: step 33.333332, so phase 2 gives Trunc(66.666664) = 66.
  EXPECT_EQ(Run(Control(1, 0, 100, 3), 0, 2), (std::vector<int>{0, 33, 66}));
}

TEST_F(ValueTypes, RandomWithEmptyRangeIsMinAndStillDraws) {
  module.Rng.Seed(1);
  EXPECT_EQ(Run(Control(13, 5, 5), 0, 4), (std::vector<int>(5, 5)));
  RandomGenerator r;
  r.Seed(1);
  // One draw for each of the cycles 0 .. 4. Equal seeds afterwards show that an empty range moves
  // the generator on just as these draws do.
  for (int i = 0; i < 5; ++i) r.Random(0);
  EXPECT_EQ(module.Rng.seed(), r.seed());
}

TEST_F(ValueTypes, RandomStaysInRange) {
  module.Rng.Seed(99);
  for (int v : Run(Control(13, -10, 10), 0, 200)) {
    EXPECT_GE(v, -10);
    // Max itself is excluded, so the values lie in -10 .. 9.
    EXPECT_LT(v, 10);
  }
}

TEST_F(ValueTypes, JitterBelowTenAddsNothing) {
  module.Rng.Seed(3);
  // Range 9 over 9 cycles has a step of 1, so the plain ramp is the cycle number, and any jitter
  // would show.
  EXPECT_EQ(Run(Control(14, 0, 9, 9), 0, 8), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(ValueTypes, JitterNeverLeavesTheRange) {
  for (std::uint8_t type : {14, 15}) {
    module.Rng.Seed(7);
    bool moved = false;
    // Type 14 is compared with the ramp of type 1, and type 15 with the there-and-back ramp of
    // type 3.
    const std::vector<int> plain = Run(Control(type == 14 ? 1 : 3, 0, 100, 10), 0, 40);
    const std::vector<int> jittered = Run(Control(type, 0, 100, 10), 0, 40);
    for (std::size_t i = 0; i < jittered.size(); ++i) {
      // The plain value is 0 at phase 0, where a downward jitter would leave the range if it were
      // not held back.
      EXPECT_GE(jittered[i], 0);
      EXPECT_LE(jittered[i], 100);
      EXPECT_LE(std::abs(jittered[i] - plain[i]), 5);
      // Without this a jitter that is always 0 would pass the three checks above.
      moved = moved || jittered[i] != plain[i];
    }
    EXPECT_TRUE(moved) << "type " << +type;
  }
}

TEST_F(ValueTypes, CanvasTypes) {
  // The numbers fit a canvas of 200 by 100 pixels: last column and row, then the centre.
  EXPECT_EQ(EvaluateValueControl(module, Control(16), 0, factory()), 199);
  EXPECT_EQ(EvaluateValueControl(module, Control(17), 0, factory()), 99);
  EXPECT_EQ(EvaluateValueControl(module, Control(18), 0, factory()), 100);
  EXPECT_EQ(EvaluateValueControl(module, Control(19), 0, factory()), 50);
}

TEST_F(ValueTypes, ControlPointFactoryAndPaintTypes) {
  point(0).DrawX = 10;
  point(0).DrawY = 40;
  point(1).DrawX = 30;
  point(1).DrawY = 20;
  PlaceFactory(factory(), 70, 80);
  module.PaintX = -3;
  module.PaintY = 4;
  // The axis distance has no sign: type 25 gives 40 + 20 / 2 = 50, although point 1 lies above
  // point 0 and the midpoint is 30.
  const int expected[][2] = {
      {20, 10},
      {21, 40},
      {22, 30},
      {23, 20},
      // The centre types add half the axis distance to the named point.
      {24, 20},
      {25, 50},
      {26, 40},
      {27, 30},  //
      {28, 70},
      {29, 80},
      {33, -3},
      {34, 4},
  };
  for (const auto& [type, value] : expected)
    EXPECT_EQ(EvaluateValueControl(module, Control(static_cast<std::uint8_t>(type)), 0, factory()), value)
        << "type " << type;
}

TEST_F(ValueTypes, ControlPointsDistance) {
  point(0).DrawX = 0;
  point(0).DrawY = 0;
  point(1).DrawX = 30;
  point(1).DrawY = 40;  // d = 50
  // The results follow Min + (Max - Min) * (1 - d / C), with no clamping: for C = 25 that is 10 +
  // 100 * (1 - 2) = -90.
  auto at = [&](std::int16_t min, std::int16_t max, std::int16_t c) {
    return EvaluateValueControl(module, Control(32, min, max, c), 0, factory());
  };
  EXPECT_EQ(at(10, 110, 50), 10);   // a distance of C gives Min
  EXPECT_EQ(at(10, 110, 100), 60);  // half of C: halfway
  EXPECT_EQ(at(10, 110, 25), -90);  // beyond C: below Min
  EXPECT_EQ(at(10, 110, 0), 10);    // C = 0 has no distance to scale by: Min
  point(1).DrawX = 0;
  point(1).DrawY = 0;  // same pixel: d = 1
  EXPECT_EQ(at(0, 100, 10), 90);
}

TEST_F(ValueTypes, InteractiveReadsItsBarAndShowsTheValue) {
  struct Case {
    std::int16_t position;
    int value;
  } cases[] = {{0, 0}, {1, 1}, {16384, 51}, {32767, 100}};
  // Fractions round up: position 1 of 32767 already gives 1, and 16384, just over half, gives 51.
  for (const Case& c : cases) {
    module.Interactive.Position[0] = c.position;
    EXPECT_EQ(EvaluateValueControl(module, Control(5, 0, 100), 0, factory()), c.value);
    EXPECT_EQ(module.Interactive.ValueLabel[0], std::to_string(c.value));
  }
  // 32767 / 100 cut to a whole number, so one small step moves the value by about 1.
  EXPECT_EQ(module.Interactive.SmallStep[0], 327);
  EXPECT_EQ(module.Interactive.LargeStep[0], 25 * 327);
}

TEST_F(ValueTypes, InteractiveTypesMapToTheSixteenBars) {
  for (int n = 1; n <= 16; ++n) module.Interactive.Position[n - 1] = static_cast<std::int16_t>(n * 1000);
  for (int n = 1; n <= 16; ++n) {
    // Two separate runs of types: bars 1 .. 8 are types 5 .. 12, bars 9 .. 16 are types 35 .. 42.
    // The range equals the bar's own, so the value is the position.
    const auto type = static_cast<std::uint8_t>(n <= 8 ? 4 + n : 26 + n);
    EXPECT_EQ(EvaluateValueControl(module, Control(type, 0, 32767), 0, factory()), n * 1000) << "bar " << n;
  }
}

TEST_F(ValueTypes, InteractiveStepsFollowTheLastEvaluation) {
  module.Interactive.Position[2] = 32767;
  EXPECT_EQ(EvaluateValueControl(module, Control(7, 0, 10), 0, factory()), 10);
  // Both controls read bar 3, and the later one overwrites its label and steps: a range of 100
  // gives 327, where the range of 10 would give 3276.
  EXPECT_EQ(EvaluateValueControl(module, Control(7, -50, 50), 0, factory()), 50);
  EXPECT_EQ(module.Interactive.ValueLabel[2], "50");
  EXPECT_EQ(module.Interactive.SmallStep[2], 327);
}

TEST_F(ValueTypes, InteractiveWithEqualBoundsLeavesTheSteps) {
  module.Interactive.Position[0] = 20000;
  EXPECT_EQ(EvaluateValueControl(module, Control(5, 7, 7), 0, factory()), 7);
  // A range of 0 cannot divide 32767, so the steps keep their earlier values while the label is
  // still written.
  EXPECT_EQ(module.Interactive.SmallStep[0], 1);
  EXPECT_EQ(module.Interactive.LargeStep[0], 333);
  EXPECT_EQ(module.Interactive.ValueLabel[0], "7");
}

TEST_F(ValueTypes, DisableAutoRangeCalcKeepsTheSteps) {
  // The flag holds back only the steps; value and label are worked out as usual.
  module.Header.DisableAutoRangeCalc = 1;
  EXPECT_EQ(EvaluateValueControl(module, Control(5, 0, 100), 0, factory()), 1);  // position 50
  EXPECT_EQ(module.Interactive.SmallStep[0], 1);
  EXPECT_EQ(module.Interactive.LargeStep[0], 333);
  EXPECT_EQ(module.Interactive.ValueLabel[0], "1");
}

TEST_F(ValueTypes, EvaluationLeavesTheRecordAlone) {
  TValueControl c = Control(13, 0, 1000, 3, "x");
  factory().rec().Settings.DrawStrength1.control = c;
  // The evaluated control lies inside the record, so comparing all its bytes shows that no result
  // is stored back there.
  const TFactoryRecord before = factory().rec();
  EvaluateValueControl(module, factory().rec().Settings.DrawStrength1.control, 5, factory());
  EXPECT_EQ(std::memcmp(&before, &factory().rec(), sizeof before), 0);
}

}  // namespace
}  // namespace vm
