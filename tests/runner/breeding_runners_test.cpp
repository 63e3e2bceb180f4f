// The live variants of breeding, nine runners on one host: breeding anew in
// the middle of long rounds ends them soon, the new variants run, and a
// chosen variant's bytes breed the next nine. In the thread-sanitizer build
// too, with the front thread serving the variants meanwhile.

#include "runner/breeding_runners.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/module_files.h"
#include "platform/silent_host.h"
#include "state/module.h"
#include "support/module_bytes.h"

namespace vm {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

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
