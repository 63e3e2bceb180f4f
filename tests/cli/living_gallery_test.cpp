// Every example stays a picture while it runs: at 200, 2,000, 20,000 and
// 200,000 cycles (one run, looked at as it passes each count) its canvas is
// neither empty, flat, static nor fogged, by the measures of
// support/living_picture.h; so do random modules. The measures themselves
// are shown to reject an empty, a flat, a static and a fogged canvas and to
// accept a picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/headless_host.h"
#include "engine/cycle_driver.h"
#include "engine/module_files.h"
#include "engine/random_module.h"
#include "engine/run_commands.h"
#include "state/module.h"
#include "support/gallery_files.h"
#include "support/living_picture.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kSeed = 1;

// The counts looked at, each a prefix of one run: 200, 2,000 and 20,000 (what
// a user sees a few seconds after opening an example, and what the gallery's
// pictures show) in the test command, and 200,000 as well on demand, with
// VISTAMILL_LIVING_LONG=1 in the environment: that count is some twenty
// minutes of one core's work over the gallery, too much for every run, and
// reaches no code the shorter ones do not; run it before changing a recipe.
// Under the address sanitizer, whose cycles run several times slower, the
// first two only.
std::vector<int> Counts() {
#if defined(__SANITIZE_ADDRESS__)
  return {200, 2000};
#else
  if (const char* longRuns = std::getenv("VISTAMILL_LIVING_LONG"); longRuns && *longRuns && *longRuns != '0')
    return {200, 2000, 20000, 200000};
  return {200, 2000, 20000};
#endif
}
const std::vector<int> kCounts = Counts();

using test::GalleryNames;
using test::kGalleryDir;

constexpr std::uint32_t Rgb(int r, int g, int b) {
  return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) | (static_cast<std::uint32_t>(b) << 16);
}

// Small canvases that show each way a picture goes wrong, and one that is right.
constexpr int kW = 160, kH = 120;
using Painter = std::uint32_t (*)(int x, int y);

// A hash of the position: the same "random" canvas on every machine.
std::uint32_t Scatter(int x, int y) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return h ^ (h >> 15);
}

struct PictureCase {
  const char* name;
  Painter paint;
  bool living;
};

const PictureCase kPictureCases[] = {
    {"empty: all black", [](int, int) { return Rgb(0, 0, 0); }, false},
    {"a lone dot", [](int x, int y) { return x / 4 == 20 && y / 4 == 15 ? Rgb(255, 200, 0) : Rgb(0, 0, 0); }, false},
    {"flat: two colours in halves", [](int x, int) { return x < kW / 2 ? Rgb(250, 250, 250) : Rgb(240, 240, 240); },
     false},
    {"washed out: white with a few grey specks",
     [](int x, int y) {
       const int v = 250 - static_cast<int>(Scatter(x, y) % 4);
       return Rgb(v, v, v);
     },
     false},
    {"fogged: one even haze with grain",
     [](int x, int y) {
       const int v = 110 + static_cast<int>(Scatter(x, y) % 3) + x / 8;
       return Rgb(v, v + 20, v + 10);
     },
     false},
    {"static: every pixel random",
     [](int x, int y) {
       const std::uint32_t h = Scatter(x, y);
       return Rgb(static_cast<int>(h & 0xFF), static_cast<int>((h >> 8) & 0xFF), static_cast<int>((h >> 16) & 0xFF));
     },
     false},
    {"a picture: shaded rings on a dark ground",
     [](int x, int y) {
       const double d = std::hypot(x - kW / 2, y - kH / 2);
       if (static_cast<int>(d) % 16 >= 6) return Rgb(5, 5, 20);
       const int shade = static_cast<int>(d * 3) % 200;
       return Rgb(55 + shade, 200 - shade / 2, 120);
     },
     true},
    {"a picture: fine lines on black",
     [](int x, int y) {
       const bool line = (x + 2 * y) % 23 == 0 || (3 * x - y + 400) % 37 == 0;
       return line ? Rgb(40 + x, 255 - y, 200) : Rgb(0, 0, 0);
     },
     true},
};

TEST(LivingPicture, TheMeasuresRejectEmptyFlatWashedOutFoggedAndStaticCanvasesAndAcceptPictures) {
  for (const PictureCase& c : kPictureCases) {
    std::vector<std::uint32_t> pixels(kW * kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) pixels[static_cast<std::size_t>(y * kW + x)] = c.paint(x, y);
    const test::PictureMeasures q = test::MeasurePicture(pixels, kW, kH);
    EXPECT_EQ(test::IsLiving(q), c.living) << c.name << ": " << q;
  }
}

class LivingExample : public ::testing::TestWithParam<std::string> {};

// Runs the opened module through the counts; the measures at each count.
std::vector<test::PictureMeasures> MeasuresAtEachCount(Module& m) {
  std::vector<test::PictureMeasures> measures;
  RunModule(m);
  int cycles = 0;
  for (const int count : kCounts) {
    while (cycles < count && m.Running) {
      RunCycle(m);
      ++cycles;
    }
    measures.push_back(test::MeasureCanvas(m));
  }
  return measures;
}

TEST_P(LivingExample, IsAPictureAtEveryCountOfALongRun) {
  HeadlessHost host;
  Module m(host);
  m.FixedClockSeed = kSeed;
  const std::string path = (kGalleryDir / (GetParam() + ".vmd")).string();
  ASSERT_TRUE(OpenModuleFile(m, path)) << path;
  const std::vector<test::PictureMeasures> measures = MeasuresAtEachCount(m);
  for (std::size_t i = 0; i < measures.size(); ++i)
    EXPECT_TRUE(test::IsLiving(measures[i]))
        << "after " << kCounts[i] << " cycles: " << measures[i] << "\n  see it: vistamill-render " << path
        << " --cycles " << kCounts[i] << " --seed " << kSeed << " --out x.png";
}

INSTANTIATE_TEST_SUITE_P(Examples, LivingExample, ::testing::ValuesIn(GalleryNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Random modules as --random SEED makes them, their seed also the clock's.
std::vector<test::PictureMeasures> RandomModuleMeasures(std::uint32_t seed) {
  HeadlessHost host;
  Module m(host);
  m.FixedClockSeed = seed;
  MakeRandomModule(m, seed);
  return MeasuresAtEachCount(m);
}

// Seeds whose modules run their 200,000 cycles in seconds, so that the test
// command can afford them; the sweep below looks at two hundred.
const std::uint32_t kQuickSeeds[] = {1, 4, 9, 11, 12, 16, 20, 21, 23, 25, 26};

class LivingRandomModule : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(LivingRandomModule, IsAPictureAtEveryCountOfALongRun) {
  const std::vector<test::PictureMeasures> measures = RandomModuleMeasures(GetParam());
  for (std::size_t i = 0; i < measures.size(); ++i)
    EXPECT_TRUE(test::IsLiving(measures[i]))
        << "after " << kCounts[i] << " cycles: " << measures[i] << "\n  see it: vistamill-render --random "
        << GetParam() << " --cycles " << kCounts[i] << " --out x.png";
}

INSTANTIATE_TEST_SUITE_P(Seeds, LivingRandomModule, ::testing::ValuesIn(kQuickSeeds));

// Seeds 1 to 200 at every count: an hour of work, so run on demand
// (--gtest_also_run_disabled_tests --gtest_filter=*TwoHundredSeeds*); it
// prints the share of living pictures at each count.
TEST(LivingRandomModules, DISABLED_TwoHundredSeeds) {
  constexpr std::uint32_t kSeeds = 200;
  std::vector<int> living(kCounts.size());
  for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
    const std::vector<test::PictureMeasures> measures = RandomModuleMeasures(seed);
    for (std::size_t i = 0; i < measures.size(); ++i) living[i] += test::IsLiving(measures[i]) ? 1 : 0;
  }
  for (std::size_t i = 0; i < living.size(); ++i) {
    std::printf("after %d cycles: %d of %u seeds living\n", kCounts[i], living[i], kSeeds);
    EXPECT_GE(living[i] * 10, static_cast<int>(kSeeds) * 9) << "after " << kCounts[i] << " cycles";
  }
}

}  // namespace
}  // namespace vm
