// The workers that draw the gallery's pictures: many previews at once, each
// the bytes of the same preview drawn alone, and a stop in the middle of
// runs that would take minutes abandons them and starts nothing more. In the
// thread-sanitizer build too.

#include "runner/preview_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/factory_commands.h"
#include "engine/module_files.h"
#include "engine/preview_run.h"
#include "platform/silent_host.h"
#include "state/module.h"
#include "support/endless_round.h"

namespace vm {
namespace {

using namespace std::chrono_literals;

constexpr int kCycles = 40;

// Job i: the first example with seed i + 1.
bool OpenJob(Module& m, int i) {
  m.canvas.CreateImageBuffer(0, 100, 100);
  m.FixedClockSeed = static_cast<std::uint32_t>(i + 1);
  return static_cast<bool>(OpenModuleFile(m, std::string(VISTAMILL_EXAMPLES_DIR) + "/first.vmd"));
}

std::vector<std::uint8_t> DrawnAlone(int i) {
  SilentHost host;
  Module m(host);
  EXPECT_TRUE(OpenJob(m, i));
  RunPreview(m, kCycles, CycleCancel::Clock::now() + 60s);
  return m.canvas.Block(0);
}

TEST(PreviewWorkers, EachPictureIsThePreviewDrawnAlone) {
  constexpr int kJobs = 8;
  std::vector<std::vector<std::uint8_t>> pictures(kJobs);
  std::atomic<int> done{0};
  {
    PreviewWorkers workers(kJobs, 3, [&](int i, PreviewWorkers& w) {
      SilentHost host;
      Module m(host);
      if (OpenJob(m, i) && w.Draw(m, kCycles, 60s)) pictures[i] = m.canvas.Block(0);
      ++done;
    });
    // Destroying the workers would abandon the runs: wait for the last.
    const auto giveUp = std::chrono::steady_clock::now() + 60s;
    while (done < kJobs && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(1ms);
  }
  for (int i = 0; i < kJobs; ++i) EXPECT_EQ(pictures[i], DrawnAlone(i)) << "job " << i;
  EXPECT_NE(pictures[0], pictures[1]);  // the seeds make a difference, so the comparison does
}

TEST(PreviewWorkers, StoppingAbandonsTheRunsAndStartsNoMoreJobs) {
  constexpr int kJobs = 20, kThreads = 3;
  std::atomic<int> started{0}, drawing{0};
  std::mutex mu;
  std::vector<bool> finished;
  auto before = std::chrono::steady_clock::now();
  {
    PreviewWorkers workers(kJobs, kThreads, [&](int, PreviewWorkers& w) {
      ++started;
      SilentHost host;
      Module m(host);
      m.canvas.CreateImageBuffer(0, 320, 240);
      test::MakeRoundEndless(AddFactory(m, 320, 240));
      ++drawing;
      const bool done = w.Draw(m, 5, 10min);
      std::lock_guard lock(mu);
      finished.push_back(done);
    });
    while (drawing < kThreads) std::this_thread::sleep_for(1ms);
    before = std::chrono::steady_clock::now();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - before, 5s);  // generous; the drawing loops check often
  EXPECT_EQ(started, kThreads);
  EXPECT_EQ(finished, std::vector<bool>(kThreads, false));
}

}  // namespace
}  // namespace vm
