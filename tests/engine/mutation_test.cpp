// Mutate: a table of 200 seeds over random modules — each mutation changes
// the module, is the same for the same seed, and leaves a module that saves
// back byte for byte and runs 200 cycles without a factory error.

#include "engine/mutation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cycle_driver.h"
#include "engine/module_files.h"
#include "engine/random_module.h"
#include "engine/run_commands.h"
#include "state/module.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"

namespace vm {
namespace {

constexpr int kSeedsPerCase = 10;
constexpr int kCases = 20;  // 200 seeds, ten to a test case so that ctest runs them side by side
constexpr int kCycles = 200;
constexpr int kW = 160, kH = 120;

std::uint32_t SeedOf(int group, int i) { return static_cast<std::uint32_t>(group * 6007 + i * 90001 + 3); }

std::vector<std::uint8_t> SavedBytes(Module& m, const test::TempDir& dir, const std::string& name) {
  EXPECT_TRUE(SaveModuleFile(m, dir.File(name)));
  return test::ReadBytes(dir.File(name));
}

// The random module of the seed, mutated with the seed's own mutation.
std::vector<std::uint8_t> Mutated(std::uint32_t seed, const test::TempDir& dir, std::string* changed = nullptr) {
  test::RecordingHost host;
  Module m(host);
  MakeRandomModule(m, seed, kW, kH);
  const std::string what = MutateModule(m, seed ^ 0x5EEDu);
  if (changed) *changed = what;
  return SavedBytes(m, dir, "mutated.vmd");
}

class Mutations : public ::testing::TestWithParam<int> {};

TEST_P(Mutations, ChangeTheModuleTheSameWayAndLeaveOneThatSavesAndRuns) {
  test::TempDir dir;
  for (int i = 0; i < kSeedsPerCase; ++i) {
    const std::uint32_t seed = SeedOf(GetParam(), i);
    SCOPED_TRACE("random module " + std::to_string(seed) + ", mutation seed " + std::to_string(seed ^ 0x5EEDu));
    test::RecordingHost host;
    Module original(host);
    MakeRandomModule(original, seed, kW, kH);
    const std::vector<std::uint8_t> before = SavedBytes(original, dir, "original.vmd");
    std::string changed;
    const std::vector<std::uint8_t> after = Mutated(seed, dir, &changed);
    EXPECT_FALSE(changed.empty());
    EXPECT_FALSE(after == before);
    EXPECT_TRUE(Mutated(seed, dir) == after);

    Module opened(host);
    test::WriteBytes(dir.File("again.vmd"), after);
    ASSERT_TRUE(OpenModuleFile(opened, dir.File("again.vmd")));
    EXPECT_TRUE(SavedBytes(opened, dir, "saved.vmd") == after);
    opened.FixedClockSeed = seed;
    RunModule(opened);
    for (int c = 0; c < kCycles && opened.Running; ++c) RunCycle(opened);
    for (const std::string& m : host.messages) EXPECT_EQ(m.find("exception in factory"), std::string::npos) << m;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Mutations, ::testing::Range(0, kCases));

TEST(Mutation, AModuleWithoutFactoriesStaysAsItIs) {
  test::RecordingHost host;
  Module m(host);
  EXPECT_EQ(MutateModule(m, 1), "");
  EXPECT_TRUE(m.FactoryList.empty());
}

}  // namespace
}  // namespace vm
