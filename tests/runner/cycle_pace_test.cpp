// The pace of a runner decides when cycles come, never what they do: the same
// number of cycles gives the same bytes at every pace; a capped runner runs no
// more cycles than its rate allows; a stepped one runs one cycle per step.

#include "runner/cycle_pace.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/cycle_driver.h"
#include "engine/module_files.h"
#include "engine/run_commands.h"
#include "runner/module_runner.h"
#include "state/module.h"
#include "support/recording_host.h"

namespace vm::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kCycles = 40;

void OpenAurora(Module& m) {
  m.canvas.CreateImageBuffer(0, 100, 100);
  m.FixedClockSeed = 5;
  ASSERT_TRUE(OpenModuleFile(m, std::string(VISTAMILL_EXAMPLES_DIR) + "/gallery/aurora.vmd"));
}

std::vector<std::uint8_t> DirectRun() {
  RecordingHost host;
  Module m(host);
  OpenAurora(m);
  RunModule(m);
  for (int i = 0; i < kCycles; ++i) RunCycle(m);
  return m.canvas.Block(0);
}

// Waits, with a generous bound, until the runner's module has stopped.
void WaitUntilStopped(ModuleRunner& runner) {
  const auto giveUp = Clock::now() + 60s;
  do {
    runner.Call([](Module&) {});
  } while (runner.View().Running == 1 && Clock::now() < giveUp);
  ASSERT_EQ(runner.View().Running, 0);
}

struct PaceCase {
  const char* name;
  CyclePace pace;
};

TEST(CyclePace, TheSameCyclesGiveTheSameBytesAtEveryPace) {
  const std::vector<std::uint8_t> direct = DirectRun();
  const PaceCase cases[] = {{"as fast as possible", CyclePace::Fastest()},
                            {"1,000 a second", CyclePace::PerSecondOf(1000)},
                            {"240 a second", CyclePace::PerSecondOf(240)},
                            {"step", CyclePace::Stepped()}};
  for (const PaceCase& c : cases) {
    RecordingHost front;
    ModuleRunner runner(front, {}, OpenAurora);
    runner.SetPace(c.pace);
    std::atomic<int> cycles{0};
    runner.SetCycleHook([&](Module& m) {
      if (++cycles == kCycles) StopModule(m);
    });
    runner.Post([](Module& m) { RunModule(m); });
    if (c.pace.kind == CyclePace::Kind::Step)
      for (int i = 0; i < kCycles; ++i) runner.Step();
    WaitUntilStopped(runner);
    std::vector<std::uint8_t> bytes;
    runner.Call([&](Module& m) { bytes = m.canvas.Block(0); });
    EXPECT_EQ(cycles, kCycles) << c.name;
    EXPECT_TRUE(bytes == direct) << c.name << ": the canvas differs from the direct run";
  }
}

TEST(CyclePace, ACappedRunnerRunsNoMoreCyclesThanItsRateAllows) {
  RecordingHost front;
  ModuleRunner runner(front, {}, OpenAurora);
  runner.SetPace(CyclePace::PerSecondOf(20));
  const auto started = Clock::now();
  runner.Post([](Module& m) { RunModule(m); });
  std::this_thread::sleep_for(300ms);
  const long long ran = runner.CyclesRun();
  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  // A busy machine runs fewer, never more: one at the start and then one per
  // twentieth of a second.
  EXPECT_LE(ran, static_cast<long long>(seconds * 20) + 2) << "after " << seconds << " s";
  runner.PostUrgent([](Module& m) { StopModule(m); });
  runner.Call([](Module&) {});
}

TEST(CyclePace, ASteppedRunnerRunsOneCyclePerStepAndNoneWithout) {
  RecordingHost front;
  ModuleRunner runner(front, {}, OpenAurora);
  runner.SetPace(CyclePace::Stepped());
  runner.Call([](Module& m) { RunModule(m); });
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(runner.CyclesRun(), 0);
  for (int i = 0; i < 3; ++i) runner.Step();
  const auto giveUp = Clock::now() + 30s;
  while (runner.CyclesRun() < 3 && Clock::now() < giveUp) std::this_thread::sleep_for(1ms);
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(runner.CyclesRun(), 3);
  // Back to full speed, the cycles come by themselves again.
  runner.SetPace(CyclePace::Fastest());
  while (runner.CyclesRun() < 10 && Clock::now() < giveUp) std::this_thread::sleep_for(1ms);
  EXPECT_GE(runner.CyclesRun(), 10);
  runner.PostUrgent([](Module& m) { StopModule(m); });
  runner.Call([](Module&) {});
}

}  // namespace
}  // namespace vm::test
