// The bundled gallery: every module renders 200 cycles without a factory
// error (living_gallery_test.cpp looks at the pictures), the modules together
// use every draw type and every effect, each has its credits and a canvas of
// at least 640 x 480, and the committed files are the ones the build writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/headless_host.h"
#include "draw/draw_types.h"
#include "effects/effect_table.h"
#include "engine/cycle_driver.h"
#include "engine/module_files.h"
#include "engine/run_commands.h"
#include "state/module.h"
#include "support/gallery_files.h"
#include "support/recording_host.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

// Checks the example modules in three ways. Each module is opened and run in process with a fixed
// seed, and its canvas is then examined for factory errors and for too little variety. A second
// pass only loads the modules, checking credits and canvas size while collecting which draw types
// and effects occur across the whole set. The last test compares the committed files with the
// build's output in both directions. The first two work from the same sorted list of names, read
// from the gallery folder.
constexpr int kCycles = 200;
constexpr std::uint32_t kSeed = 1;

using test::GalleryNames;
using test::kGalleryDir;

// The renderer's host (bitmaps decoded as the renderer does), its messages kept.
class KeepingHost : public HeadlessHost {
 public:
  void ShowMessage(std::string_view text, std::string_view) override { messages.emplace_back(text); }
  std::vector<std::string> messages;
};

// An empty result means no factory failed; otherwise the matching messages appear in the test
// failure, one per line.
std::string FactoryErrors(const std::vector<std::string>& messages) {
  std::string errors;
  for (const std::string& m : messages)
    if (m.find("exception in factory") != std::string::npos) errors += "  " + m + "\n";
  return errors;
}

class GalleryModule : public ::testing::TestWithParam<std::string> {};

TEST_P(GalleryModule, RendersWithoutAFactoryError) {
  KeepingHost host;
  Module m(host);
  m.FixedClockSeed = kSeed;
  const std::string path = (kGalleryDir / (GetParam() + ".vmd")).string();
  ASSERT_TRUE(OpenModuleFile(m, path)) << path;
  RunModule(m);
  for (int i = 0; i < kCycles && m.Running; ++i) RunCycle(m);
  EXPECT_EQ(FactoryErrors(host.messages), "")
      << "re-run: vistamill-render " << path << " --cycles " << kCycles << " --seed " << kSeed << " --out x.png";
}

// File stems become test names, so a gallery file name may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Examples, GalleryModule, ::testing::ValuesIn(GalleryNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(Gallery, HasFortyCreditedModulesThatTogetherUseEveryDrawTypeAndEveryEffect) {
  const std::vector<std::string> names = GalleryNames();
  EXPECT_GE(names.size(), 40u);
  std::array<bool, kDrawTypes> drawn{};
  std::array<bool, kEffectKinds> applied{};
  for (const std::string& name : names) {
    test::RecordingHost host;
    Module m(host);
    ASSERT_TRUE(OpenModuleFile(m, (kGalleryDir / (name + ".vmd")).string())) << name;
    EXPECT_FALSE(m.Header.ModTitle.str().empty()) << name;
    EXPECT_FALSE(m.Header.ModCreator.str().empty()) << name;
    EXPECT_FALSE(m.Header.ModDescription.str().empty()) << name;
    EXPECT_GE(m.canvas.CanvasWidth, 640) << name;
    EXPECT_GE(m.canvas.CanvasHeight, 480) << name;
    for (const auto& f : m.FactoryList) {
      const TFactorySettings& s = f->rec().Settings;
      // Values beyond the tables are skipped, which keeps the array index in range.
      if (s.DrawMode < kDrawTypes) drawn[s.DrawMode] = true;
      for (int level = 0; level < kEffectLevels; ++level)
        if (s.Effect1Type[level] < kEffectKinds) applied[s.Effect1Type[level]] = true;
    }
  }
  for (int i = 0; i < kDrawTypes; ++i)
    EXPECT_TRUE(drawn[i]) << "no gallery module draws \"" << kDrawTypeNames[i] << "\"";
  for (int i = 0; i < kEffectKinds; ++i)
    EXPECT_TRUE(applied[i]) << "no gallery module uses \"" << kEffectNames[i] << "\"";
}

// A read failure is recorded against the running test but does not stop it, so two unreadable
// files cannot pass as equal.
std::vector<std::uint8_t> Bytes(const fs::path& p) {
  std::vector<std::uint8_t> bytes;
  if (FileResult r = ReadWholeFile(p.string(), bytes); !r) ADD_FAILURE() << r.message;
  return bytes;
}

// The build writes the examples made from code into its own folder; the
// committed ones must be the same bytes (after a change, build the
// update-examples target).
TEST(Gallery, TheCommittedExamplesAreTheOnesTheBuildWrites) {
  const fs::path built = VISTAMILL_BUILT_EXAMPLES_DIR;
  // Paths are kept relative so that each can be joined to both the build folder and the committed
  // one.
  std::vector<fs::path> written = {"play.vmd"};
  for (const auto& e : fs::directory_iterator(built / "gallery")) written.push_back("gallery" / e.path().filename());
  for (const fs::path& file : written)
    EXPECT_TRUE(Bytes(built / file) == Bytes(fs::path(VISTAMILL_EXAMPLES_DIR) / file))
        << file << " differs from what the build writes; build the update-examples target";
  for (const auto& e : fs::directory_iterator(kGalleryDir))
    EXPECT_TRUE(fs::exists(built / "gallery" / e.path().filename()))
        << e.path() << " is not written by the build any more";
}

}  // namespace
}  // namespace vm
