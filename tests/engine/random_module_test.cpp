// Random modules: a table of 200 seeds, each module saved, opened and saved
// again byte for byte, run for 200 cycles without a factory error; one seed
// gives the same bytes twice, two seeds give two modules.

#include "engine/random_module.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cycle_driver.h"
#include "engine/module_files.h"
#include "engine/run_commands.h"
#include "state/module.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"

namespace vm {
namespace {

constexpr int kSeedsPerCase = 10;
constexpr int kCases = 20;  // 200 seeds, ten to a test case so that ctest runs them side by side
constexpr int kCycles = 200;
constexpr int kW = 160, kH = 120;  // small, to keep 200 modules quick

std::uint32_t SeedOf(int group, int i) { return static_cast<std::uint32_t>(group * 7919 + i * 104729 + 1); }

std::vector<std::uint8_t> SavedBytes(Module& m, const test::TempDir& dir, const std::string& name) {
  const std::string path = dir.File(name);
  EXPECT_TRUE(SaveModuleFile(m, path));
  return test::ReadBytes(path);
}

class RandomModules : public ::testing::TestWithParam<int> {};

TEST_P(RandomModules, LoadSaveBackByteForByteAndRunWithoutAFactoryError) {
  test::TempDir dir;
  for (int i = 0; i < kSeedsPerCase; ++i) {
    const std::uint32_t seed = SeedOf(GetParam(), i);
    SCOPED_TRACE("seed " + std::to_string(seed) + " (vistamill-render --random " + std::to_string(seed) + ")");
    test::RecordingHost host;
    Module made(host);
    MakeRandomModule(made, seed, kW, kH);
    const std::size_t factories = made.FactoryList.size();
    EXPECT_GE(factories, 1u);
    EXPECT_LE(factories, 6u);
    EXPECT_NE(made.Header.ModCreator.str().find(std::to_string(seed)), std::string::npos);
    const std::vector<std::uint8_t> first = SavedBytes(made, dir, "made.vmd");

    Module opened(host);
    ASSERT_TRUE(OpenModuleFile(opened, dir.File("made.vmd")));
    EXPECT_TRUE(SavedBytes(opened, dir, "again.vmd") == first);

    opened.FixedClockSeed = seed;
    RunModule(opened);
    for (int c = 0; c < kCycles && opened.Running; ++c) RunCycle(opened);
    for (const std::string& m : host.messages) EXPECT_EQ(m.find("exception in factory"), std::string::npos) << m;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomModules, ::testing::Range(0, kCases));

TEST(RandomModule, OneSeedGivesTheSameBytesTwiceAndAnotherSeedOthers) {
  test::TempDir dir;
  test::RecordingHost host;
  auto bytes = [&](std::uint32_t seed) {
    Module m(host);
    MakeRandomModule(m, seed);
    return SavedBytes(m, dir, std::to_string(seed) + ".vmd");
  };
  const std::vector<std::uint8_t> a = bytes(4242);
  EXPECT_TRUE(bytes(4242) == a);
  EXPECT_FALSE(bytes(4243) == a);
}

// The module of a seed is fixed for good: a change to the generator that
// changes the modules of old seeds breaks the promise that a seed makes its
// picture again. These are the choices seed 1 makes today.
TEST(RandomModule, TheModuleOfASeedStaysTheSame) {
  const ModuleRecipe r = RandomModuleRecipe(1, 640, 480);
  std::string drawn;
  for (const FactoryRecipe& f : r.factories) drawn += std::to_string(f.draw) + "/" + std::to_string(f.colourLife) + " ";
  EXPECT_EQ(drawn, "40/259 5/22 31/155 ");
}

}  // namespace
}  // namespace vm
