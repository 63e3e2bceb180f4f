// Value controls and path corrections seen through a running module's trace:
// the "Draw Parm:" and "Control Points" lines of each cycle.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/module.h"
#include "engine_fixture.h"
#include "engine/cycle_driver.h"
#include "engine/run_commands.h"

namespace vm {
namespace {

using test::Control;

struct AnimationRun : test::EngineFixture {
  // The general trace has to be on before the module runs, as the tests read their results from
  // it. The circle test also relies on the factory's place at (300, 200).
  AnimationRun() : EngineFixture(640, 480) {
    module.Header.GeneralTrace = 1;
    PlaceFactory(factory(), 300, 200);
    for (int i = 0; i < 2; ++i) Hold(point(i));
  }
  // A point that does not move by itself, so only its path moves the drawing.
  static void Hold(TControlPointSettings& p) {
    p.VelocityX.value = p.VelocityY.value = 0;
    p.MaxVelocityX.value = p.MaxVelocityY.value = 0;
    p.WallReactionMode = 0;
  }
  // The trace lines after `prefix`, one per drawing round, over n cycles.
  std::vector<std::string> Lines(const std::string& prefix, int cycles) {
    RunModule(module);
    // Drops what starting the module has traced, so that the first line returned belongs to the
    // first cycle.
    host.trace.clear();
    for (int i = 0; i < cycles; ++i) RunCycle(module);
    std::vector<std::string> out;
    for (const std::string& line : host.trace)
      if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    return out;
  }
  std::vector<std::string> DrawParm1(int cycles) {
    std::vector<std::string> out;
    // Keeps the first number of the line, which is the one DrawStrength1 drives.
    for (const std::string& rest : Lines("        Draw Parm: ", cycles)) out.push_back(rest.substr(0, rest.find(' ')));
    return out;
  }
  std::vector<std::string> ControlPoints(int cycles) { return Lines("        Control Points x1 y1 x2 y2: ", cycles); }
};

TEST_F(AnimationRun, BouncingDrawStrengthCycleByCycle) {
  factory().rec().Settings.DrawStrength1.control = Control(3, 0, 10, 5);
  // The pattern 4 8 8 4 0 repeats every five cycles. The upper turn shows 8 twice and never
  // reaches the maximum of 10, while 0 is reached exactly.
  EXPECT_EQ(DrawParm1(11), (std::vector<std::string>{"4", "8", "8", "4", "0", "4", "8", "8", "4", "0", "4"}));
}

TEST_F(AnimationRun, IgnoreInteractiveFreezesTheParameter) {
  factory().rec().Settings.DrawStrength1.value = 3;
  factory().rec().Settings.DrawStrength1.control = Control(1, 0, 10, 5);
  // The control is set up as a moving one; this flag alone must keep the value at 3.
  factory().rec().Settings.IgnoreInteractive = 1;
  EXPECT_EQ(DrawParm1(3), (std::vector<std::string>{"3", "3", "3"}));
}

TEST_F(AnimationRun, InteractiveFollowsItsScrollBar) {
  factory().rec().Settings.DrawStrength1.control = Control(5, 0, 10);
  // 32767 is the top of the bar and maps to the control's maximum of 10. One unit of the value is
  // then 32767 div 10 = 3276 bar steps. Bar 1 has index 0 in the label and step arrays.
  SetInteractivePosition(module.Interactive, 1, 32767);
  EXPECT_EQ(DrawParm1(2), (std::vector<std::string>{"10", "10"}));
  EXPECT_EQ(module.Interactive.ValueLabel[0], "10");
  EXPECT_EQ(module.Interactive.SmallStep[0], 3276);
}

TEST_F(AnimationRun, CircleAroundTheFactory) {
  TControlPointSettings& p = point(0);
  p.PathCorrection = 3;
  p.PathCorrStrength1.value = 1;
  p.PathCorrStrength2.value = 100;
  const std::vector<std::string> lines = ControlPoints(362);
  ASSERT_EQ(lines.size(), 362u);
  EXPECT_EQ(lines[0], "400 200 310 210");
  EXPECT_EQ(lines[90], "300 300 310 210");
  // Radius 100 at one degree per cycle puts cycle 90 straight below the centre, as y grows
  // downward. The start is expected again at index 361, not 360, which fits an angle that passes
  // through 360 before it restarts at 0.
  EXPECT_EQ(lines[361], "400 200 310 210");
}

TEST_F(AnimationRun, SpiralRestartsWhenThePointsLifeRunsOut) {
  TControlPointSettings& p = point(0);
  p.PathCorrection = 5;
  p.PathCorrStrength1.value = 500;  // q = 100: theta and s grow by 1 per step
  p.Life.value = 4;
  const std::vector<std::string> lines = ControlPoints(8);
  ASSERT_EQ(lines.size(), 8u);
  // Rules out a point that stands still, for which the comparison below would hold trivially.
  EXPECT_NE(lines[0], lines[1]);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(lines[i], lines[i + 4]) << "step " << i;
}

}  // namespace
}  // namespace vm
