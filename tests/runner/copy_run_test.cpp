// A copy of a module run on a thread of its own for its frames (what Export
// Video does): the frames are those of the saved module run alone with the
// same seed, a cancel ends a long round soon without finishing the sink, and
// a failing sink ends the run with its failure. In the thread-sanitizer build
// too.

#include "runner/copy_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "canvas/canvas.h"
#include "engine/cycle_driver.h"
#include "engine/module_files.h"
#include "engine/preview_run.h"
#include "engine/run_commands.h"
#include "platform/silent_host.h"
#include "state/module.h"
#include "support/module_bytes.h"

namespace vm {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// What the sink saw, in order.
struct Seen {
  // Guards both vectors, because the sink's callbacks run on the copy's thread. The tests read
  // them without the lock, which is sound only once the run is done and no callback can follow.
  std::mutex mu;
  std::vector<std::string> calls;
  std::vector<std::vector<std::uint8_t>> frames;
  void Add(const std::string& call) {
    std::lock_guard lock(mu);
    calls.push_back(call);
  }
};

// The callbacks keep a reference to seen, so each test declares it before the run and it is
// destroyed after it. failAtFrame counts from 1; the default 0 never matches, as the size compared
// is at least 1 after the push.
FrameSink Recording(Seen& seen, int failAtFrame = 0) {
  return {[&seen](const Module&, int&) {
            seen.Add("open");
            return FileResult{};
          },
          {},
          [&seen, failAtFrame](const Canvas& canvas, int frame) {
            // Locks here instead of calling Add, which would lock the same non-recursive mutex a
            // second time.
            std::lock_guard lock(seen.mu);
            seen.calls.push_back("frame");
            // Checked before the push, so frame numbers must count from 0 without gaps: the third
            // frame arrives as 2 while two are stored.
            EXPECT_EQ(frame, static_cast<int>(seen.frames.size()));
            seen.frames.push_back(canvas.Block(0));
            if (static_cast<int>(seen.frames.size()) == failAtFrame) return FileResult::Fail("Cannot write \"v\"");
            return FileResult{};
          },
          [&seen] {
            seen.Add("finish");
            return FileResult{};
          },
          [&seen] { seen.Add("close"); }};
}

bool WaitDone(const CopyRun& run) {
  const auto giveUp = Clock::now() + 60s;
  while (!run.Done() && Clock::now() < giveUp) std::this_thread::sleep_for(1ms);
  // Asks once more, so a run that ends just as the time runs out still counts as done.
  return run.Done();
}

TEST(CopyRun, TheFramesAreThoseOfTheSavedModuleRunAloneWithTheSeed) {
  const std::vector<std::uint8_t> bytes = test::FirstExampleBytes();
  Seen seen;
  SilentHost host;
  // Twelve cycles with a frame every third, seed 5: 12 / 3 gives the four frames expected below.
  CopyRun run(bytes, {"copy.vmd", "", 12, 3, 5}, host, Recording(seen));
  ASSERT_TRUE(WaitDone(run));
  EXPECT_TRUE(run.Result()) << run.Result().message;
  EXPECT_EQ(run.FramesDone(), 4);

  SilentHost aloneHost;
  Module alone(aloneHost);
  alone.FixedClockSeed = 5;
  ASSERT_TRUE(OpenModuleBytes(alone, "alone", bytes));
  SilenceAutomaticOutputs(alone);
  RunModule(alone);
  std::vector<std::vector<std::uint8_t>> expected;
  for (int n = 1; n <= 12; ++n) {
    RunCycle(alone);
    // Takes the canvas after cycles 3, 6, 9 and 12, once each cycle is complete.
    if (n % 3 == 0) expected.push_back(alone.canvas.Block(0));
  }
  EXPECT_EQ(seen.frames, expected);
  EXPECT_EQ(seen.calls, (std::vector<std::string>{"open", "frame", "frame", "frame", "frame", "finish", "close"}));
}

TEST(CopyRun, ACancelEndsALongRoundSoonAndTheSinkIsNotFinished) {
  Seen seen;
  SilentHost host;
  CopyRun run(test::EndlessModuleBytes(), {"endless.vmd", "", 100, 1, 1}, host, Recording(seen));
  // Gives the run time to open the sink and enter its first round, which the expected calls rely
  // on.
  std::this_thread::sleep_for(20ms);
  const auto cancelAt = Clock::now();
  run.Cancel();
  ASSERT_TRUE(WaitDone(run));
  EXPECT_LT(Clock::now() - cancelAt, 5s);  // generous: one check of the drawing loop
  EXPECT_FALSE(run.Result());
  // An empty message tells a cancel from a failure, which carries its text.
  EXPECT_EQ(run.Result().message, "");
  EXPECT_EQ(seen.calls, (std::vector<std::string>{"open", "close"}));
}

TEST(CopyRun, AFailingSinkEndsTheRunWithItsFailure) {
  Seen seen;
  SilentHost host;
  CopyRun run(test::FirstExampleBytes(), {"copy.vmd", "", 10, 1, 1}, host, Recording(seen, 2));
  ASSERT_TRUE(WaitDone(run));
  EXPECT_EQ(run.Result().message, "Cannot write \"v\"");
  // The sink records the second frame before refusing it, so two calls are seen but only one frame
  // counts as done.
  EXPECT_EQ(run.FramesDone(), 1);
  EXPECT_EQ(seen.calls, (std::vector<std::string>{"open", "frame", "frame", "close"}));
}

TEST(CopyRun, BytesThatAreNoModuleFailBeforeTheSinkOpens) {
  Seen seen;
  SilentHost host;
  const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  CopyRun run(png, {"broken.vmd", "", 10, 1, 1}, host, Recording(seen));
  ASSERT_TRUE(WaitDone(run));
  EXPECT_FALSE(run.Result());
  EXPECT_NE(run.Result().message.find("broken.vmd"), std::string::npos) << run.Result().message;
  // The sink is closed even though it never opened, so a close callback must not rely on open
  // having run.
  EXPECT_EQ(seen.calls, (std::vector<std::string>{"close"}));
}

}  // namespace
}  // namespace vm
