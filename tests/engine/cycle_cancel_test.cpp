// Abandoning a long cycle: a deadline that passes while a slow round runs ends
// the cycle soon with CycleAbandoned, and a deadline that never passes leaves
// every byte as it is. The cycle also says which factory and round it is in.

#include "state/cycle_cancel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "cycle_test_support.h"
#include "engine/cycle_driver.h"
#include "engine/run_commands.h"

namespace vm {
namespace {

using namespace std::chrono_literals;
using Clock = CycleCancel::Clock;
using test::CycleFixture;

constexpr int kLine = 2, kFilledEllipse = 6, kFilledBox = 7, kShrink = 22, kTurtle = 34, kMandelbrot = 35,
              kMessageBox = 38, kDla = 39;
constexpr int kNoOperation = 1, kRandomValue = 3, kTileEffect = 55;
constexpr int kNewColour = 1;

void UseLevel(TFactorySettings& s, int level, int kind, int p1 = 0, int p2 = 0, int p3 = 0, int p4 = 0) {
  const int i = level - 1;
  s.Effect1Type[i] = static_cast<std::uint8_t>(kind);
  s.Effect1Percent1.value[i] = static_cast<std::int16_t>(p1);
  s.Effect1Percent2.value[i] = static_cast<std::int16_t>(p2);
  s.Effect1Percent3.value[i] = static_cast<std::int16_t>(p3);
  s.Effect1Percent4.value[i] = static_cast<std::int16_t>(p4);
}

void SetDrawParams(TFactorySettings& s, int s1, int s2 = 0, int s3 = 0, int s4 = 0, const char* s6 = "") {
  s.DrawStrength1.value = static_cast<std::int16_t>(s1);
  s.DrawStrength2.value = static_cast<std::int16_t>(s2);
  s.DrawStrength3.value = static_cast<std::int16_t>(s3);
  s.DrawStrength4.value = static_cast<std::int16_t>(s4);
  s.DrawStrength6.set(s6);
}

// Both points held still where they start, however far from the factory.
// The drawn positions are mixed in 16-bit products of ten times the position,
// so they stay within 3276 of the origin.
void HoldPoints(TFactory& f, int x1, int y1, int x2, int y2) {
  CycleFixture::SetStraightMotion(f, x1, y1, 0, 0, x2, y2, 0, 0);
  for (TControlPointSettings& p : f.rec().Point) p.MaxTetherX.value = p.MaxTetherY.value = INT16_MAX;
}

// A factory whose first round alone, left to run, would take far longer than
// the bound: minutes to hours.
struct SlowCase {
  const char* name;
  void (*build)(Module& m, TFactory& f);
};

const SlowCase kSlowCases[] = {
    {"HugePenThroughThreeLevels",
     [](Module&, TFactory& f) {
       TFactorySettings& s = f.rec().Settings;
       s.DrawMode = kLine;
       SetDrawParams(s, 20000);
       for (int level = 1; level <= 3; ++level) UseLevel(s, level, kNoOperation);
       HoldPoints(f, 10, 10, 60, 40);
     }},
    // Every pixel of the box, on the canvas or not, makes a copy at every
    // canvas pixel.
    {"TileEffectOfOnePixelTiles",
     [](Module&, TFactory& f) {
       TFactorySettings& s = f.rec().Settings;
       s.DrawMode = kFilledBox;
       UseLevel(s, 1, kTileEffect, 1, 1, 0, 0);
       HoldPoints(f, 0, 0, 2000, 2000);
     }},
    // Four million one-pixel tiles for each of 160 copies, each too small for
    // "Shrink" to draw anything.
    {"TileGridOfOnePixelTilesThatDrawNothing",
     [](Module& m, TFactory& f) {
       m.canvas.CreateImageBuffer(0, 2000, 2000);
       TFactorySettings& s = f.rec().Settings;
       s.DrawMode = kShrink;
       SetDrawParams(s, 100);
       s.Tilex.value = s.TileY.value = 1;
       s.FlipXY = s.MirrorHorz = s.MirrorVert = 1;
       s.Symmetry.value = 20;
       HoldPoints(f, 10, 10, 20, 20);
     }},
    // 36 million pixels in twenty copies, every one inside the set: the view
    // is 0.13 wide about -0.1.
    {"BigMandelbrot",
     [](Module&, TFactory& f) {
       TFactorySettings& s = f.rec().Settings;
       s.DrawMode = kMandelbrot;
       SetDrawParams(s, 22933, 16000, 10);
       s.Symmetry.value = 20;
       HoldPoints(f, -3000, -3000, 3000, 3000);
     }},
    // Two runs one level deeper after each line of 30000 pixels, 30 levels deep.
    {"LongTurtleProgram",
     [](Module&, TFactory& f) {
       TFactorySettings& s = f.rec().Settings;
       s.DrawMode = kTurtle;
       SetDrawParams(s, 0, 30, 30000, 0, "F T91 A A");
       HoldPoints(f, 50, 40, 60, 50);
     }},
    // Eight copies of a box of 40 million pixels, nearly all off the canvas.
    // Thirty turns and two runs one level deeper, 30 levels deep: no line
    // at all, and far below the turtle's work limit for minutes.
    {"TurtleThatOnlyTurnsAndRecurses",
     [](Module&, TFactory& f) {
       TFactorySettings& s = f.rec().Settings;
       s.DrawMode = kTurtle;
       std::string program;
       for (int k = 0; k < 30; ++k) program += "T1 ";
       SetDrawParams(s, 0, 30, 10, 0, (program + "A A").c_str());
       HoldPoints(f, 50, 40, 60, 50);
     }},
    {"BigOffCanvasShapeThroughSixLevels",
     [](Module&, TFactory& f) {
       TFactorySettings& s = f.rec().Settings;
       s.DrawMode = kFilledBox;
       for (int level = 1; level <= 6; ++level) UseLevel(s, level, kNoOperation);
       s.FlipXY = s.MirrorHorz = s.MirrorVert = 1;
       HoldPoints(f, -3200, -3200, 3200, 3200);
     }},
    // On a black canvas nothing is brighter than 255: no walker ever sticks.
    {"DlaWalkersThatNeverStick",
     [](Module&, TFactory& f) {
       TFactorySettings& s = f.rec().Settings;
       s.DrawMode = kDla;
       SetDrawParams(s, 32767, 32767, 255, 1);
       HoldPoints(f, 10, 10, 90, 70);
     }},
};

class SlowCycle : public CycleFixture, public ::testing::WithParamInterface<SlowCase> {};

// The deadline passes while the round runs, not before it starts: the check
// that ends the cycle lies inside the slow loop.
TEST_P(SlowCycle, EndsSoonAfterTheDeadlineAndNothingShutsDown) {
  TFactory& f = AddFactory();
  GetParam().build(m, f);
  RunModule(m);
  const Clock::time_point started = Clock::now();
  m.Cancel.AbandonAt(started + 20ms);
  EXPECT_THROW(RunCycle(m), CycleAbandoned);
  EXPECT_LT(Clock::now() - started, 2s);  // the grace is 100 ms; the bound is generous
  EXPECT_EQ(+f.rec().Settings.ShutDown, 0);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(m.Progress.factory.load(), 0);
  EXPECT_EQ(m.Progress.round.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cycle, SlowCycle, ::testing::ValuesIn(kSlowCases),
                         [](const ::testing::TestParamInfo<SlowCase>& info) { return std::string(info.param.name); });

// A module of moving factories of several kinds, drawn through levels that
// draw random numbers, with tiles, copies and the drawing history.
void BuildBusyModule(Module& m) {
  m.canvas.CreateImageBuffer(0, 120, 90);
  m.FixedClockSeed = 7;
  auto add = [&m](int drawMode, int x1, int y1, int vx1, int vy1, int x2, int y2, int vx2, int vy2) -> TFactory& {
    m.FactoryList.push_back(MakeNewFactory());
    TFactory& f = *m.FactoryList.back();
    f.Left = 40;
    f.Top = 30;
    f.rec().Settings.DrawMode = static_cast<std::uint8_t>(drawMode);
    CycleFixture::SetStraightMotion(f, x1, y1, vx1, vy1, x2, y2, vx2, vy2);
    return f;
  };
  TFactorySettings& ellipse = add(kFilledEllipse, 5, 5, 3, 2, 40, 30, -1, 2).rec().Settings;
  UseLevel(ellipse, 1, kRandomValue, 1000);
  ellipse.Effect1ObjectType[0] = kNewColour;
  ellipse.Effect1ObjectVal1.value[0] = 255;
  ellipse.Effect1ObjectVal3.value[0] = 128;
  ellipse.HistoryLength.value = 2;
  TFactorySettings& line = add(kLine, 60, 10, -2, 3, 100, 80, 1, -2).rec().Settings;
  SetDrawParams(line, 3);
  line.Symmetry.value = 5;
  line.MirrorHorz = 1;
  line.Tilex.value = 60;
  line.DrawsPerCycle.value = 3;
  SetDrawParams(add(kMandelbrot, 70, 50, 1, 0, 110, 85, 0, 1).rec().Settings, 1000, 2000, 1);
  SetDrawParams(add(kTurtle, 30, 60, 1, -1, 0, 0, 0, 0).rec().Settings, 10, 4, 12, 0, "F T60 A A");
  SetDrawParams(add(kDla, 10, 10, 0, 0, 110, 80, 0, 0).rec().Settings, 20, 200, 40, 1);
  RunModule(m);
}

struct CycleOutcome {
  std::vector<std::uint8_t> canvas;
  std::int32_t cycles;
  std::uint32_t rng;
  friend bool operator==(const CycleOutcome&, const CycleOutcome&) = default;
};

CycleOutcome RunBusyModule(bool farDeadline) {
  test::CycleHost host;
  Module m{host};
  BuildBusyModule(m);
  if (farDeadline) m.Cancel.AbandonAt(Clock::now() + 1h);
  for (int i = 0; i < 12; ++i) RunCycle(m);
  return {m.canvas.Block(0), m.CycleCount, m.Rng.seed()};
}

TEST(CycleCancel, ADeadlineThatDoesNotPassChangesNoByte) {
  const CycleOutcome plain = RunBusyModule(false);
  EXPECT_EQ(RunBusyModule(true), plain);
  EXPECT_EQ(plain.cycles, 12);
}

// Factory 1 sits the cycle out; each message box round reports where it is.
TEST_F(CycleFixture, ProgressNamesTheFactoryAndRoundTakingItsTurn) {
  AddFactory("A").rec().Settings.ShutDown = 1;
  for (const int rounds : {2, 1}) {
    TFactorySettings& s = AddFactory().rec().Settings;
    s.DrawMode = kMessageBox;
    s.DrawsPerCycle.value = static_cast<std::int16_t>(rounds);
  }
  std::vector<std::vector<int>> seen;
  host.onMessage = [&] {
    const CycleProgress& p = m.Progress;
    seen.push_back({p.factory.load(), p.factories.load(), p.round.load(), p.rounds.load()});
  };
  RunModule(m);
  RunCycle(m);
  EXPECT_EQ(seen, (std::vector<std::vector<int>>{{2, 3, 1, 2}, {2, 3, 2, 2}, {3, 3, 1, 1}}));
  const CycleProgress& p = m.Progress;
  EXPECT_EQ((std::vector<int>{p.factory.load(), p.factories.load(), p.round.load(), p.rounds.load()}),
            (std::vector<int>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace vm
