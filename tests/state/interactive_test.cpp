/*
 * Checks sixteen bar positions and eight master colors: their start values, limits, step sizes and
 * survival through a save. Accessors take numbers counted from 1, while the arrays behind them are
 * indexed from 0, so bar n is entry n - 1. Plain tests work on a bare state; the fixture tests go
 * through a whole module, where running and file loading also touch it.
 */
#include "state/interactive.h"

#include <gtest/gtest.h>

#include "state/module.h"
#include "engine/value_controls.h"
#include "engine/engine_fixture.h"
#include "support/temp_dir.h"
#include "engine/module_files.h"
#include "engine/run_commands.h"

namespace vm {
namespace {

TEST(Interactive, StartState) {
  const InteractiveState s;
  for (int n = 1; n <= 16; ++n) {
    EXPECT_EQ(InteractiveValue(s, n), 50);
    EXPECT_EQ(s.SmallStep[n - 1], 1);
    EXPECT_EQ(s.LargeStep[n - 1], 333);
  }
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(MasterColor(s, n), 0x00FFFFFFu);
}

TEST(Interactive, ReadsOutsideTheRangeAreHarmless) {
  InteractiveState s;
  EXPECT_EQ(InteractiveValue(s, 0), 0);
  EXPECT_EQ(InteractiveValue(s, 17), 0);
  EXPECT_EQ(MasterColor(s, 0), 0u);
  EXPECT_EQ(MasterColor(s, 9), 0u);
  // Writes outside the range must be dropped; bar 16 is read afterwards because a write to 17
  // would land just past it.
  SetInteractivePosition(s, 17, 5);
  SetMasterColor(s, -1, 5);
  EXPECT_EQ(InteractiveValue(s, 16), 50);
}

TEST(Interactive, PositionsAreHeldToTheBarsRange) {
  InteractiveState s;
  // Written straight into the array, since the setter would not show that reading clamps too: -7
  // reads as 0.
  s.Position[3] = -7;  // as a damaged module may hold it
  EXPECT_EQ(InteractiveValue(s, 4), 0);
  SetInteractivePosition(s, 5, 40000);
  EXPECT_EQ(InteractiveValue(s, 5), 32767);
  SetInteractivePosition(s, 6, 1234);
  EXPECT_EQ(InteractiveValue(s, 6), 1234);
}

TEST(Interactive, MasterColors) {
  InteractiveState s;
  SetMasterColor(s, 8, 0x00102030);
  EXPECT_EQ(MasterColor(s, 8), 0x00102030u);
  EXPECT_EQ(MasterColor(s, 7), 0x00FFFFFFu);
}

TEST(Interactive, StepsForTheRange) {
  struct Case {
    std::int16_t min, max, small, large;
  } cases[] = {
      {0, 100, 327, 8175},
      {0, 1, 32767, 32743},  // 25 x 32767 keeps its low 16 bits
      {100, 0, -327, -8175},
      {0, 32767, 1, 25},
  };
  for (const Case& c : cases) {
    InteractiveState s;
    ShowInteractiveValue(s, 2, 9, c.min, c.max, true);
    EXPECT_EQ(s.SmallStep[1], c.small) << c.min << ".." << c.max;
    EXPECT_EQ(s.LargeStep[1], c.large) << c.min << ".." << c.max;
    EXPECT_EQ(s.ValueLabel[1], "9");
  }
}

struct InteractiveModule : test::EngineFixture {};

TEST_F(InteractiveModule, RunRestoresTheStartSteps) {
  TFactorySettings& s = factory().rec().Settings;
  // The span of 100 gives bar 1 a small step of 327, so the later 1 can only come from the run.
  s.DrawStrength1.control = test::Control(5, 0, 100);
  UpdateValueGroup(module, factory(), ValueGroup::DrawAndEffects, 1);
  EXPECT_EQ(module.Interactive.SmallStep[0], 327);
  RunModule(module);
  EXPECT_EQ(module.Interactive.SmallStep[0], 1);
  EXPECT_EQ(module.Interactive.LargeStep[0], 333);
}

TEST_F(InteractiveModule, SavedAndRestoredWithTheModule) {
  test::TempDir dir;
  SetInteractivePosition(module.Interactive, 1, 111);
  SetInteractivePosition(module.Interactive, 16, 32000);
  SetMasterColor(module.Interactive, 3, 0x00ABCDEF);
  ASSERT_TRUE(SaveModuleFile(module, dir.File("m.vmd")));
  test::RecordingHost otherHost;
  Module other{otherHost};
  ASSERT_TRUE(OpenModuleFile(other, dir.File("m.vmd")));
  EXPECT_EQ(InteractiveValue(other.Interactive, 1), 111);
  EXPECT_EQ(InteractiveValue(other.Interactive, 16), 32000);
  // Bar 2 and color 4 were never set, so they must come back with their start values.
  EXPECT_EQ(InteractiveValue(other.Interactive, 2), 50);
  EXPECT_EQ(MasterColor(other.Interactive, 3), 0x00ABCDEFu);
  EXPECT_EQ(MasterColor(other.Interactive, 4), 0x00FFFFFFu);
}

}  // namespace
}  // namespace vm
