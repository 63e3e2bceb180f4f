// The live variants of breeding, nine runners on one host: breeding anew in
// the middle of long rounds ends them soon, the new variants run, and a
// chosen variant's bytes breed the next nine. In the thread-sanitizer build
// too, with the front thread serving the variants meanwhile.

#include "runner/breeding_runners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "engine/module_files.h"
#include "platform/silent_host.h"
#include "platform/worker_pool.h"
#include "state/module.h"
#include "support/module_bytes.h"

namespace vm {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::vector<std::uint8_t> FractalBytes() {
  SilentHost host;
  Module m(host);
  m.canvas.CreateImageBuffer(0, 320, 240);
  EXPECT_TRUE(OpenModuleFile(m, std::string(VISTAMILL_EXAMPLES_DIR) + "/gallery/mandelbrot.vmd"));
  return ModuleFileBytes(m);
}

#if defined(__SANITIZE_THREAD__)
// ThreadSanitizer starts a thread of its own, at a moment of its choosing.
constexpr long kSanitizerThreads = 1;
#else
constexpr long kSanitizerThreads = 0;
#endif

// The threads of this process.
long ThreadCount() {
  const std::filesystem::directory_iterator tasks("/proc/self/task");
  return std::distance(begin(tasks), end(tasks));
}

// Serves the variants until every one has run `cycles` cycles (or a minute).
bool AllRun(BreedingRunners& variants, long long cycles) {
  const auto giveUp = Clock::now() + 60s;
  for (;;) {
    variants.Service();
    bool all = true;
    for (int i = 0; i < BreedingRunners::kVariants; ++i) all = all && variants.Runner(i)->CyclesRun() >= cycles;
    if (all) return true;
    if (Clock::now() > giveUp) return false;
    std::this_thread::sleep_for(1ms);
  }
}

TEST(BreedingRunners, BreedingAnewEndsLongRoundsSoonAndTheNewVariantsRun) {
  BreedingRunners variants(7);
  variants.Breed(test::EndlessModuleBytes());
  std::this_thread::sleep_for(20ms);
  const auto before = Clock::now();
  variants.Breed(test::FirstExampleBytes());
  EXPECT_LT(Clock::now() - before, 5s);  // generous: nine rounds end within one check each
  EXPECT_TRUE(AllRun(variants, 3));
}

// Nine variants drawing fractals, whose rounds split over the shared pool:
// the process has one thread per variant beside the pool's helpers (no
// variant starts helpers of its own), breeding anew leaves no thread of the
// last nine behind, and stopping them all leaves only the pool. A joined
// thread may stay listed for a moment while the system tears it down, so
// counts are taken once the new variants run, and the last one waits for
// the count to fall.
TEST(BreedingRunners, NineVariantsShareThePoolAndLeaveNoThreadBehind) {
  const WorkerPool& pool = WorkerPool::Shared();  // its helpers start with it
  EXPECT_LE(pool.Helpers() + 1, std::max(1u, std::thread::hardware_concurrency()));
  const long alone = ThreadCount();
  BreedingRunners variants(3);
  long most = 0;
  for (int breeding = 0; breeding < 3; ++breeding) {
    variants.Breed(FractalBytes());
    const auto giveUp = Clock::now() + 60s;
    bool all = false;
    while (!all && Clock::now() < giveUp) {
      variants.Service();
      bool running = true;
      all = true;
      for (int i = 0; i < BreedingRunners::kVariants; ++i) {
        running = running && variants.Runner(i)->CyclesRun() >= 1;
        all = all && variants.Runner(i)->CyclesRun() >= 2;
      }
      if (running) most = std::max(most, ThreadCount());
      std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(all);
  }
  EXPECT_LE(most, alone + BreedingRunners::kVariants + kSanitizerThreads);
  variants.StopAll();
  const auto giveUp = Clock::now() + 20s;
  while (ThreadCount() > alone + kSanitizerThreads && Clock::now() < giveUp) std::this_thread::sleep_for(1ms);
  EXPECT_LE(ThreadCount(), alone + kSanitizerThreads);
}

TEST(BreedingRunners, AChosenVariantBreedsTheNextNine) {
  BreedingRunners variants(11);
  variants.Breed(test::FirstExampleBytes());
  ASSERT_TRUE(AllRun(variants, 2));
  std::optional<std::vector<std::uint8_t>> taken;
  variants.TakeVariantBytes(0, [&](std::vector<std::uint8_t> bytes) { taken = std::move(bytes); });
  const auto giveUp = Clock::now() + 60s;
  while (!taken && Clock::now() < giveUp) {
    variants.Service();
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(taken);
  const std::vector<std::uint8_t> chosen = *taken;
  EXPECT_EQ(variants.Runner(0)->View().Running, 0);  // taking its bytes stopped it
  variants.Breed(chosen);
  ASSERT_TRUE(AllRun(variants, 2));
  // The new centre is the chosen variant as it was kept.
  SilentHost host;
  Module alone(host);
  ASSERT_TRUE(OpenModuleBytes(alone, "chosen", chosen));
  EXPECT_EQ(alone.FactoryList.size(), variants.Runner(BreedingRunners::kCentre)->View().Factories.size());
  variants.StopAll();
  EXPECT_EQ(variants.Runner(0), nullptr);
}

}  // namespace
}  // namespace vm
