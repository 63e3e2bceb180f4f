// Damaged modules: small modules with one extreme field each, as a damaged or
// hostile file may hold them, run through the module runner. Whatever a
// round of theirs would take (minutes, hours), an urgent Stop ends it soon:
// within the abandon grace and a generous bound for the drawing loop's next
// check, sanitizer builds included.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "engine/factory_commands.h"
#include "engine/run_commands.h"
#include "runner/module_runner.h"
#include "state/module.h"
#include "support/recording_host.h"

namespace vm::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kW = 320, kH = 240;
constexpr int kLine = 2, kFilledBox = 7, kSphere = 9;
constexpr int kNoOperation = 1, kValue = 2;
constexpr int kNewXY = 2, kPlotLine = 1;
constexpr int kAbsolutePosition = 17;
// The grace, then the drawing loop's next check: generous, for sanitizers
// and loaded machines.
constexpr auto kStopBound = kAbandonGrace + 1900ms;

struct DamagedCase {
  const char* name;
  std::function<void(TFactory&)> damage;
};

// A module of one factory drawing a line across the canvas, damaged.
void MakeDamaged(Module& m, const DamagedCase& c) {
  m.canvas.CreateImageBuffer(0, kW, kH);
  m.FixedClockSeed = 1;
  TFactory& f = AddFactory(m, kW, kH);
  f.rec().Point[0].LocX.value = 10;
  f.rec().Point[1].LocX.value = 300;
  c.damage(f);
  RunModule(m);
}

// Control point 1 at the top left, control point 2 at the bottom right.
void CoverTheCanvas(TFactory& f) {
  for (TControlPointSettings& p : f.rec().Point) {
    p.LocXOffset = p.LocYOffset = 0;
    p.VelocityX.value = p.VelocityY.value = 0;
  }
  f.rec().Point[0].LocX.value = 0;
  f.rec().Point[0].LocY.value = 0;
  f.rec().Point[1].LocX.value = kW - 1;
  f.rec().Point[1].LocY.value = kH - 1;
}

const DamagedCase kCases[] = {
    {"pen width 9999 on a Line with an effect level",
     [](TFactory& f) {
       TFactorySettings& s = f.rec().Settings;
       s.DrawMode = kLine;
       s.DrawStrength1.value = 9999;
       s.Effect1Type[0] = kNoOperation;
     }},
    {"DrawsPerCycle 32767 of a filled box over the canvas with an effect level",
     [](TFactory& f) {
       TFactorySettings& s = f.rec().Settings;
       s.DrawMode = kFilledBox;
       s.DrawsPerCycle.value = 32767;
       s.Effect1Type[0] = kNoOperation;
       CoverTheCanvas(f);
     }},
    {"Symmetry 32767 over Sphere",
     [](TFactory& f) {
       TFactorySettings& s = f.rec().Settings;
       s.DrawMode = kSphere;
       s.Symmetry.value = 32767;
     }},
    {"path corrections throwing both points 16384 off the canvas",
     [](TFactory& f) {
       TFactorySettings& s = f.rec().Settings;
       s.DrawMode = kLine;
       s.DrawStrength1.value = 20;
       s.Effect1Type[0] = kNoOperation;
       const std::int16_t far[2][2] = {{-16384, -16384}, {kW + 16384, kH + 16384}};
       for (int i = 0; i < 2; ++i) {
         TControlPointSettings& p = f.rec().Point[i];
         p.PathCorrection = kAbsolutePosition;
         p.PathCorrStrength1.value = far[i][0];
         p.PathCorrStrength2.value = far[i][1];
         p.PathCorrMix.value = 100;
       }
     }},
    {"a line-replot destination to a far target",
     [](TFactory& f) {
       TFactorySettings& s = f.rec().Settings;
       s.DrawMode = kFilledBox;
       CoverTheCanvas(f);
       s.Effect1Type[0] = kValue;
       s.Effect1Percent1.value[0] = 1000;  // F = 1
       s.Effect1ObjectType[0] = kNewXY;
       s.Effect1ObjectVal1.value[0] = 32000;
       s.Effect1ObjectVal2.value[0] = 32000;
       s.Effect1ObjectVal3.value[0] = kPlotLine;
     }},
};

class DamagedModule : public ::testing::TestWithParam<DamagedCase> {};

INSTANTIATE_TEST_SUITE_P(Runner, DamagedModule, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name;
  for (const char* p = info.param.name; *p; ++p)
    if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9')) name += *p;
  return name;
});

TEST_P(DamagedModule, AnUrgentStopEndsItsRunSoon) {
  const DamagedCase& c = GetParam();
  RecordingHost front;
  ModuleRunner runner(front, {}, [&](Module& m) { MakeDamaged(m, c); });
  // Running: a round long enough to be reported, or some cycles done.
  const auto started = Clock::now();
  while (!runner.LongRound() && runner.CyclesRun() < 3 && Clock::now() - started < 5s) std::this_thread::sleep_for(5ms);
  const bool longRound = runner.LongRound().has_value();

  const auto stopAt = Clock::now();
  runner.PostUrgent([](Module& m) { StopModule(m); });
  runner.Call([](Module&) {});
  const auto took = Clock::now() - stopAt;
  EXPECT_LT(took, kStopBound) << c.name;
  EXPECT_EQ(runner.View().Running, 0);
  EXPECT_FALSE(runner.LongRound());
  const long long cycles = runner.CyclesRun();
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(runner.CyclesRun(), cycles) << "a cycle ran after Stop";
  std::printf("%s: %s, stopped in %lld ms\n", c.name,
              longRound ? "a long round" : (std::to_string(cycles) + " cycles").c_str(),
              static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
}

}  // namespace
}  // namespace vm::test
