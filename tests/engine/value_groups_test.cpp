/*
 * Checks which parameters UpdateValueGroup recomputes from their value controls at a given cycle,
 * and under which conditions. A test attaches controls to fields of the factory record, updates a
 * group and reads the values back. Most use kRamp, whose result names the cycle that produced it.
 * Random controls draw from the module's generator, which makes the order of evaluation visible in
 * the results.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/value_controls.h"
#include "engine_fixture.h"

namespace vm {
namespace {

using test::Control;

// "Wrap low to high" 0 .. 100 in 10 cycles: cycle n gives 10 n.
const TValueControl kRamp = Control(1, 0, 100, 10);

struct ValueGroups : test::EngineFixture {
  TFactorySettings& settings() { return factory().rec().Settings; }
};

TEST_F(ValueGroups, EachGroupWritesItsOwnParameters) {
  TFactoryRecord& r = factory().rec();
  r.Magnetics.Strength.control = kRamp;
  r.Settings.Tilex.control = kRamp;
  r.Point[1].FrictionY.control = kRamp;
  r.Settings.DrawStrength3.control = kRamp;
  r.Colors.Life.control = kRamp;
  const std::int16_t before = r.Settings.DrawStrength3.value;

  // Each group gets a different cycle, so the value found in a field tells which call wrote it: 30
  // can only come from cycle 3.
  UpdateValueGroup(module, factory(), ValueGroup::Magnetics, 3);
  UpdateValueGroup(module, factory(), ValueGroup::General, 4);
  UpdateValueGroup(module, factory(), ValueGroup::ControlPoints, 5);
  UpdateValueGroup(module, factory(), ValueGroup::Colors, 6);
  EXPECT_EQ(+r.Magnetics.Strength.value, 30);
  EXPECT_EQ(+r.Settings.Tilex.value, 40);
  EXPECT_EQ(+r.Point[1].FrictionY.value, 50);
  EXPECT_EQ(+r.Colors.Life.value, 60);
  EXPECT_EQ(+r.Settings.DrawStrength3.value, before);  // not in those groups
  UpdateValueGroup(module, factory(), ValueGroup::DrawAndEffects, 7);
  EXPECT_EQ(+r.Settings.DrawStrength3.value, 70);
}

TEST_F(ValueGroups, TypeNoneKeepsTheTypedValue) {
  settings().DrawStrength1.value = 123;
  settings().DrawStrength1.control = Control(0, 5, 9, 1);
  UpdateValueGroup(module, factory(), ValueGroup::DrawAndEffects, 4);
  EXPECT_EQ(+settings().DrawStrength1.value, 123);
}

TEST_F(ValueGroups, IgnoreInteractiveFreezesEveryParameter) {
  TFactoryRecord& r = factory().rec();
  r.Settings.IgnoreInteractive = 1;
  // The controls are spread over the different groups, so a group that ignored the flag would
  // change the record.
  r.Settings.DrawStrength1.control = Control(16);  // screen size x
  r.Point[0].LocX.control = kRamp;
  r.Magnetics.Channel.control = Control(5, 0, 100);
  r.Settings.LifeOn.control = kRamp;
  r.Colors.Life.control = kRamp;
  const TFactoryRecord before = r;
  UpdateAllValueGroups(module, factory(), 5);
  // Comparing the whole record byte by byte also catches a write to a field this test does not
  // name.
  EXPECT_EQ(std::memcmp(&before, &r, sizeof before), 0);
  EXPECT_EQ(module.Interactive.ValueLabel[0], "");
}

TEST_F(ValueGroups, PathStrengthsOnlyWithAPathCorrection) {
  TControlPointSettings& p = point(0);
  p.PathCorrStrength1.value = 50;
  p.PathCorrStrength1.control = kRamp;
  p.PathCorrMix.control = kRamp;
  p.PathCorrection = 0;
  UpdateValueGroup(module, factory(), ValueGroup::ControlPoints, 2);
  EXPECT_EQ(+p.PathCorrStrength1.value, 50);
  // The mix follows its control even without a path: cycle 2 gives 20. Only the strengths wait for
  // a path type other than 0.
  EXPECT_EQ(+p.PathCorrMix.value, 20);
  p.PathCorrection = 3;
  UpdateValueGroup(module, factory(), ValueGroup::ControlPoints, 2);
  EXPECT_EQ(+p.PathCorrStrength1.value, 20);
}

TEST_F(ValueGroups, EffectPercentsOnlyForAnEffectThatRuns) {
  TFactorySettings& s = settings();
  for (int level : {0, 1, 2}) {
    // The -1 lies outside the ramp's 0 to 100, so it marks a value that was not updated. These
    // fields keep one array of values and one of controls, both indexed by the effect level.
    s.Effect1Percent2.value[level] = -1;
    s.Effect1Percent2.control[level] = kRamp;
    s.Effect1FuncResultModVal.value[level] = -1;
    s.Effect1FuncResultModVal.control[level] = kRamp;
    s.Effect1ObjectVal4.value[level] = -1;
    s.Effect1ObjectVal4.control[level] = kRamp;
  }
  s.Effect1Type[0] = 0;  // "None"
  s.Effect1Type[1] = 1;  // "No operation"
  s.Effect1Type[2] = 2;
  // Level 1 runs no effect but has an object type, so its object value is updated while its
  // percent is not. The two conditions are independent.
  s.Effect1ObjectType[1] = 4;
  UpdateValueGroup(module, factory(), ValueGroup::DrawAndEffects, 3);
  EXPECT_EQ(+s.Effect1Percent2.value[0], -1);
  EXPECT_EQ(+s.Effect1Percent2.value[1], -1);
  EXPECT_EQ(+s.Effect1Percent2.value[2], 30);
  for (int level : {0, 1, 2}) EXPECT_EQ(+s.Effect1FuncResultModVal.value[level], 30);
  EXPECT_EQ(+s.Effect1ObjectVal4.value[0], -1);
  EXPECT_EQ(+s.Effect1ObjectVal4.value[1], 30);
  EXPECT_EQ(+s.Effect1ObjectVal4.value[2], -1);
}

TEST_F(ValueGroups, ParametersAreEvaluatedInListOrder) {
  // Random draws happen in the order of the list: MinVelocityX before
  // MaxVelocityX, point 1 before point 2.
  TFactoryRecord& r = factory().rec();
  const TValueControl random = Control(13, 0, 1000);
  // The controls are attached with the maximum first on purpose: the order of evaluation must come
  // from the parameter list, not from these assignments.
  r.Point[0].MaxVelocityX.control = random;
  r.Point[0].MinVelocityX.control = random;
  r.Point[1].MinVelocityX.control = random;
  module.Rng.Seed(11);
  UpdateValueGroup(module, factory(), ValueGroup::ControlPoints, 0);
  RandomGenerator g;
  g.Seed(11);
  // The second generator repeats the sequence of seed 11, and these three lines consume it in the
  // expected order. A further random draw made earlier in the group would shift the results.
  EXPECT_EQ(+r.Point[0].MinVelocityX.value, g.Random(1000));
  EXPECT_EQ(+r.Point[0].MaxVelocityX.value, g.Random(1000));
  EXPECT_EQ(+r.Point[1].MinVelocityX.value, g.Random(1000));
}

TEST_F(ValueGroups, DamagedValueTypeKeepsTheValue) {
  settings().Symmetry.value = 3;
  // Type 200 is past the last known type, 42. The parameters are 9 so that using them in any way
  // would replace the 3.
  settings().Symmetry.control = Control(200, 9, 9, 9);
  UpdateValueGroup(module, factory(), ValueGroup::General, 1);
  EXPECT_EQ(+settings().Symmetry.value, 3);
}

}  // namespace
}  // namespace vm
