// The module runner: commands applied between cycles give the bytes of the
// same commands applied directly; Stop takes effect soon whatever the module
// does; the host's requests reach the front end's thread in order; many
// runners side by side give what each gives alone.

#include "runner/module_runner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/cycle_driver.h"
#include "engine/factory_commands.h"
#include "engine/module_files.h"
#include "engine/run_commands.h"
#include "state/module.h"
#include "support/endless_round.h"
#include "support/recording_host.h"

namespace vm::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string Example(const char* name) { return std::string(VISTAMILL_EXAMPLES_DIR) + "/" + name; }

// A front end's host that also notes on which thread each request arrived.
struct FrontHost : RecordingHost {
  void ShowMessage(std::string_view text, std::string_view caption) override {
    RecordingHost::ShowMessage(text, caption);
    threads.push_back(std::this_thread::get_id());
  }
  void TraceLineAdded(std::string_view line) override {
    RecordingHost::TraceLineAdded(line);
    threads.push_back(std::this_thread::get_id());
  }
  std::vector<std::thread::id> threads;
};

// Opens an example with a fixed seed and the general trace on.
void OpenExample(Module& m, const char* name, std::uint32_t seed) {
  m.canvas.CreateImageBuffer(0, 100, 100);
  m.FixedClockSeed = seed;
  ASSERT_TRUE(OpenModuleFile(m, Example(name)));
  m.Header.GeneralTrace = 1;
}

std::vector<std::uint8_t> CanvasBytes(ModuleRunner& runner) {
  std::vector<std::uint8_t> bytes;
  runner.Call([&](Module& m) { bytes = m.canvas.Block(0); });
  return bytes;
}

// A command applied after the given cycle (0: before the first).
struct ScriptStep {
  int afterCycle;
  ModuleRunner::Command command;
  bool urgent = false;
};

const std::vector<ScriptStep>& Script() {
  static const std::vector<ScriptStep> steps = {
      {0, [](Module& m) { RunModule(m); }},
      {3, [](Module& m) { SetInteractivePosition(m.Interactive, 1, 900); }},
      {5, [](Module& m) { m.FactoryList[0]->Left += 20; }},
      {7, [](Module& m) { ClearModule(m); }},
      {9, [](Module& m) { AddFactory(m, 320, 240); }},
      {12, [](Module& m) { StopModule(m); }, true},
      {12, [](Module& m) { RunModule(m); }},
      {15, [](Module& m) { RestartModule(m); }},
  };
  return steps;
}
constexpr int kScriptCycles = 20;

void ApplyStepsAfter(int cycle, const std::function<void(const ScriptStep&)>& apply) {
  for (const ScriptStep& s : Script())
    if (s.afterCycle == cycle) apply(s);
}

TEST(ModuleRunner, ScriptedCommandsGiveTheBytesOfTheDirectRun) {
  FrontHost directHost;
  Module direct(directHost);
  OpenExample(direct, "play.vmd", 3);
  ApplyStepsAfter(0, [&](const ScriptStep& s) { s.command(direct); });
  for (int cycle = 1; cycle <= kScriptCycles; ++cycle) {
    RunCycle(direct);
    ApplyStepsAfter(cycle, [&](const ScriptStep& s) { s.command(direct); });
  }

  // The runner's worker waits after every cycle until the test has posted
  // that cycle's commands, so each lands at the same cycle boundary.
  std::mutex mu;
  std::condition_variable cv;
  int cyclesDone = 0, released = 0;
  FrontHost front;
  ModuleRunner runner(front, {}, [](Module& m) { OpenExample(m, "play.vmd", 3); });
  runner.SetCycleHook([&](Module&) {
    std::unique_lock lock(mu);
    ++cyclesDone;
    cv.notify_all();
    cv.wait(lock, [&] { return released >= cyclesDone; });
  });
  auto post = [&](const ScriptStep& s) { s.urgent ? runner.PostUrgent(s.command) : runner.Post(s.command); };
  ApplyStepsAfter(0, post);
  for (int cycle = 1; cycle <= kScriptCycles; ++cycle) {
    {
      std::unique_lock lock(mu);
      cv.wait(lock, [&] { return cyclesDone == cycle; });
    }
    ApplyStepsAfter(cycle, post);
    if (cycle == kScriptCycles) runner.Post([](Module& m) { StopModule(m); });
    std::lock_guard lock(mu);
    released = cycle;
    cv.notify_all();
  }
  EXPECT_EQ(CanvasBytes(runner), direct.canvas.Block(0));
  EXPECT_EQ(front.trace, directHost.trace);
  for (std::thread::id t : front.threads) EXPECT_EQ(t, std::this_thread::get_id());
}

// A running module whose round is minutes of work.
void MakeEndlessRound(Module& m) {
  m.canvas.CreateImageBuffer(0, 320, 240);
  m.FixedClockSeed = 1;
  MakeRoundEndless(AddFactory(m, 320, 240));
  RunModule(m);
}

TEST(ModuleRunner, UrgentStopEndsALongRoundSoonAndSilently) {
  FrontHost front;
  ModuleRunner runner(front, {}, MakeEndlessRound);
  const auto started = Clock::now();
  while (!runner.LongRound() && Clock::now() - started < 10s) std::this_thread::sleep_for(10ms);
  const std::optional<LongRoundStatus> busy = runner.LongRound();
  ASSERT_TRUE(busy);
  EXPECT_EQ(busy->factory, 1);
  EXPECT_EQ(busy->factories, 1);
  const auto stopAt = Clock::now();
  runner.PostUrgent([](Module& m) { StopModule(m); });
  runner.Call([](Module&) {});
  EXPECT_LT(Clock::now() - stopAt, 2s);  // the grace is 100 ms; the bound is generous
  EXPECT_EQ(runner.View().Running, 0);
  EXPECT_FALSE(runner.LongRound());
  EXPECT_TRUE(front.messages.empty());
}

TEST(ModuleRunner, ClosingDuringALongRoundDoesNotWaitForIt) {
  FrontHost front;
  const auto started = Clock::now();
  {
    ModuleRunner runner(front, {}, MakeEndlessRound);
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_LT(Clock::now() - started, 3s);
}

TEST(ModuleRunner, CallServesTheHostRequestsItsCommandMakes) {
  FrontHost front;
  ModuleRunner runner(front, {});
  // The message waits for the front end's answer while the front end waits
  // for the command: Call serves it instead of waiting forever.
  runner.Call([](Module& m) { m.host().ShowMessage("one", "Vistamill"); });
  runner.Post([](Module& m) { m.host().TraceLineAdded("two"); });
  runner.Call([](Module& m) { m.host().ShowMessage("three", "Vistamill"); });
  EXPECT_EQ(front.messages, (std::vector<std::string>{"one", "three"}));
  EXPECT_EQ(front.trace, (std::vector<std::string>{"two"}));
  for (std::thread::id t : front.threads) EXPECT_EQ(t, std::this_thread::get_id());
}

TEST(ModuleRunner, ViewAndFrameShowWhatTheCommandsDid) {
  FrontHost front;
  std::atomic<int> wakes{0};
  ModuleRunner runner(
      front, [&] { ++wakes; }, [](Module& m) { m.canvas.CreateImageBuffer(0, 40, 30); });
  runner.Call([](Module& m) {
    AddFactory(m, 40, 30);
    m.canvas.WritePixel(0, 2, 3, 10, 20, 30);
    m.canvas.ExtendChangedArea(2, 3, 2, 3);
    m.canvas.PresentChangedArea();
  });
  ASSERT_EQ(runner.View().Factories.size(), 1u);
  EXPECT_EQ(runner.View().CanvasWidth, 40);
  EXPECT_GT(wakes, 0);
  FrameRect changed;
  std::uint8_t pixel[3] = {};
  ASSERT_TRUE(runner.Frame().TakeChanges([&](const FrameImage& image, FrameRect r) {
    changed = r;
    std::copy_n(image.rgb.data() + (3 * image.width + 2) * 3, 3, pixel);
  }));
  EXPECT_EQ(pixel[0], 10);
  EXPECT_EQ(pixel[1], 20);
  EXPECT_EQ(pixel[2], 30);
  EXPECT_FALSE(runner.Frame().TakeChanges([](const FrameImage&, FrameRect) {}));
}

// Serves the front end until done is set.
void ServeUntil(ModuleRunner& runner, const bool& done) {
  while (!done) {
    runner.Service();
    std::this_thread::sleep_for(1ms);
  }
}

TEST(ModuleRunner, LendingPausesTheRunAtACycleBoundaryOnTheFrontThread) {
  FrontHost front;
  ModuleRunner runner(front, {}, [](Module& m) {
    OpenExample(m, "first.vmd", 1);
    RunModule(m);
  });
  while (runner.CyclesRun() < 3) std::this_thread::sleep_for(1ms);
  bool used = false;
  const std::thread::id frontThread = std::this_thread::get_id();
  runner.Lend([&](Module& m) {
    EXPECT_EQ(std::this_thread::get_id(), frontThread);
    const long long cycles = runner.CyclesRun();
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(runner.CyclesRun(), cycles);
    EXPECT_EQ(m.CycleCount, cycles);
    used = true;
  });
  ServeUntil(runner, used);
  const long long after = runner.CyclesRun();
  while (runner.CyclesRun() == after) std::this_thread::sleep_for(1ms);
}

TEST(ModuleRunner, ABorrowerSeesWhatWasPostedBeforeTheStoppedViewAndNoDeadline) {
  FrontHost front;
  ModuleRunner runner(front, {}, MakeEndlessRound);
  runner.PostUrgent([](Module& m) { StopModule(m); });
  runner.Post([](Module& m) { m.CycleCount = 4242; });
  bool used = false;
  runner.Lend([&](Module& m) {
    EXPECT_EQ(m.Running, 0);
    EXPECT_EQ(m.CycleCount, 4242);
    EXPECT_EQ(runner.View().Running, 0);
    EXPECT_EQ(runner.View().CycleCount, 4242);
    // The urgent stop's deadline would have passed by now had it stayed set.
    std::this_thread::sleep_for(150ms);
    EXPECT_FALSE(m.Cancel.DeadlinePassed());
    used = true;
  });
  ServeUntil(runner, used);
}

// Each answer sees at least the view the question left: a front end shows a
// dialog's module as the question made it, however many answers arrive at once.
TEST(ModuleRunner, AnAnswerSeesTheViewItsQuestionLeft) {
  FrontHost front;
  ModuleRunner runner(front, {}, {});
  constexpr int kQuestions = 300;
  int answered = 0;
  for (int i = 1; i <= kQuestions; ++i)
    runner.Ask<int>(
        [i](Module& m) {
          m.CycleCount = i;
          return i;
        },
        [&](int asked) {
          EXPECT_GE(runner.View().CycleCount, asked);
          ++answered;
        });
  while (answered < kQuestions) {
    runner.Service();
    std::this_thread::yield();
  }
}

TEST(ModuleRunner, AnExceptionInTheBorrowerGivesTheModuleBack) {
  FrontHost front;
  ModuleRunner runner(front, {}, {});
  bool thrown = false;
  runner.Lend([&](Module&) {
    thrown = true;
    throw std::runtime_error("boom");
  });
  ServeUntil(runner, thrown);
  runner.Call([](Module& m) { m.CycleCount = 7; });
  EXPECT_EQ(runner.View().CycleCount, 7);
}

// Eight modules at once, each on its own runner: each gives the bytes it
// gives alone.
TEST(ModuleRunner, RunnersSideBySideGiveWhatEachGivesAlone) {
  constexpr int kCycles = 30;
  struct Case {
    const char* example;
    std::uint32_t seed;
  };
  const std::vector<Case> cases = {{"first.vmd", 1}, {"first.vmd", 2}, {"first.vmd", 3}, {"first.vmd", 4},
                                   {"play.vmd", 1},  {"play.vmd", 2},  {"play.vmd", 3},  {"play.vmd", 4}};
  std::vector<std::vector<std::uint8_t>> alone;
  for (const Case& c : cases) {
    FrontHost host;
    Module m(host);
    OpenExample(m, c.example, c.seed);
    RunModule(m);
    for (int i = 0; i < kCycles; ++i) RunCycle(m);
    alone.push_back(m.canvas.Block(0));
  }
  std::vector<FrontHost> hosts(cases.size());
  std::vector<std::unique_ptr<ModuleRunner>> runners;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case c = cases[i];
    runners.push_back(
        std::make_unique<ModuleRunner>(hosts[i], nullptr, [c](Module& m) { OpenExample(m, c.example, c.seed); }));
    // The hook is in place before the first cycle: Run is posted after it.
    runners.back()->SetCycleHook([](Module& m) {
      if (m.CycleCount >= kCycles) StopModule(m);
    });
    runners.back()->Post([](Module& m) { RunModule(m); });
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    ModuleRunner& r = *runners[i];
    while (r.CyclesRun() < kCycles) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(CanvasBytes(r), alone[i]) << cases[i].example << " seed " << cases[i].seed;
  }
}

}  // namespace
}  // namespace vm::test
