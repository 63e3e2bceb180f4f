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

// The runner's schedule on a simulated clock: a worker that starts a cycle
// once it is due, each cycle taking `work`, except the cycle `slow` (1-based)
// which takes `slowWork`. The start times of the cycles within `span`.
std::vector<Clock::duration> CycleStarts(const CyclePace& pace, Clock::duration work, int slow,
                                         Clock::duration slowWork, Clock::duration span) {
  std::vector<Clock::duration> starts;
  Clock::time_point now{}, due{};
  const Clock::time_point end = now + span;
  while (true) {
    if (now < due) now = due;  // the worker sleeps until the cycle is due
    if (now >= end) break;
    due = pace.NextCycleAt(due, now);
    starts.push_back(now.time_since_epoch());
    now += static_cast<int>(starts.size()) == slow ? slowWork : work;
  }
  return starts;
}

TEST(CyclePace, ACappedScheduleRunsItsRateAndCatchesUpWithNoBurst) {
  const CyclePace pace = CyclePace::PerSecondOf(20);
  // Quick cycles: one every twentieth of a second from the start.
  const auto quick = CycleStarts(pace, 1ms, 0, 0ms, 1s);
  ASSERT_EQ(quick.size(), 20u);
  for (std::size_t i = 0; i < quick.size(); ++i) EXPECT_EQ(quick[i], i * 50ms) << i;
  // A cycle of 300 ms (the third): the one that fell due meanwhile starts as
  // it ends, and the next one interval later, not a burst making up for the
  // cycles missed.
  const auto slow = CycleStarts(pace, 1ms, 3, 300ms, 1s);
  ASSERT_GE(slow.size(), 5u);
  EXPECT_EQ(slow[2], 100ms);
  EXPECT_EQ(slow[3], 400ms);
  EXPECT_EQ(slow[4], 450ms);
  // Cycles slower than the rate run one after another, never faster.
  const auto slowAll = CycleStarts(pace, 80ms, 0, 0ms, 1s);
  for (std::size_t i = 1; i < slowAll.size(); ++i) EXPECT_GE(slowAll[i] - slowAll[i - 1], 80ms) << i;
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
