// The factory preview: one factory alone on a runner of its own, from the
// scene taken of a live module that it never changes.

#include "runner/factory_preview.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "model/factory.h"
#include "model/module_file.h"
#include "state/module.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"

namespace vm {
namespace {

using namespace std::chrono_literals;

// The generous bound for a preview of a line factory on a small canvas.
constexpr auto kBound = 20s;

struct LiveModule {
  LiveModule() {
    module.canvas.CreateImageBuffer(0, 120, 90);
    module.FactoryList.push_back(MakeNewFactory());
    module.FactoryList[0]->Left = 60;
    module.FactoryList[0]->Top = 45;
  }
  std::vector<std::uint8_t> Bytes() const {
    std::vector<const TFactoryRecord*> records;
    for (const auto& f : module.FactoryList) records.push_back(&f->rec());
    std::vector<std::uint8_t> bytes = SerializeModule(module.Header, records, module.Trailer);
    for (int y = 0; y < module.canvas.CanvasHeight; ++y)
      for (int x = 0; x < module.canvas.CanvasWidth; ++x) {
        const RGB p = module.canvas.ReadPixel(0, x, y);
        bytes.insert(bytes.end(),
                     {static_cast<std::uint8_t>(p.r), static_cast<std::uint8_t>(p.g), static_cast<std::uint8_t>(p.b)});
      }
    return bytes;
  }
  TFactory& factory() { return *module.FactoryList[0]; }

  test::RecordingHost host;
  Module module{host};
};

// Takes frames until one has a lit pixel or the bound passes.
bool DrawsSomething(FactoryPreview& preview) {
  const auto until = std::chrono::steady_clock::now() + kBound;
  bool lit = false;
  while (!lit && std::chrono::steady_clock::now() < until) {
    preview.TakeFrame([&](const FrameImage& image, const FrameRect&) {
      for (std::uint8_t v : image.rgb) lit = lit || v != 0;
    });
    std::this_thread::sleep_for(5ms);
  }
  return lit;
}

TEST(FactoryPreview, RunsItsCyclesAndStopsWithoutTouchingTheLiveModule) {
  LiveModule live;
  live.module.Header.AutoSaveRate = 1;  // the preview writes no pictures
  test::TempDir dir;
  live.module.ProgramDirectory = dir.path().string();
  const std::vector<std::uint8_t> before = live.Bytes();
  FactoryPreview preview(TakePreviewScene(live.module, live.factory()));
  EXPECT_EQ(preview.Scene().FactoryX, 60);
  preview.Show(*preview.Scene().Record);
  ASSERT_TRUE(preview.Active());
  EXPECT_TRUE(DrawsSomething(preview));
  const auto until = std::chrono::steady_clock::now() + kBound;
  while (preview.CyclesRun() < kPreviewCycles && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(5ms);
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(preview.CyclesRun(), kPreviewCycles);  // and no more
  preview.Stop();
  EXPECT_FALSE(preview.Active());
  EXPECT_EQ(live.Bytes(), before);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(FactoryPreview, OtherSettingsStartOverAndTheSameChangeNothing) {
  LiveModule live;
  FactoryPreview preview(TakePreviewScene(live.module, live.factory()));
  TFactoryRecord record = *preview.Scene().Record;
  preview.Show(record);
  preview.Show(record);
  EXPECT_EQ(preview.Starts(), 1);
  record.Settings.DrawMode = 0;  // "None" draws nothing
  preview.Show(record);
  EXPECT_EQ(preview.Starts(), 2);
  // The new run starts from a black canvas and stays black.
  bool lit = true;
  const auto until = std::chrono::steady_clock::now() + kBound;
  while (preview.CyclesRun() < kPreviewCycles && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(5ms);
  std::this_thread::sleep_for(50ms);
  preview.TakeFrame([&](const FrameImage& image, const FrameRect&) {
    lit = false;
    for (std::uint8_t v : image.rgb) lit = lit || v != 0;
  });
  EXPECT_FALSE(lit);
}

}  // namespace
}  // namespace vm
