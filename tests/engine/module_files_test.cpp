#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "engine/factory_reset.h"
#include "state/module.h"
#include "model/module_file.h"
#include "platform/file_io.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"
#include "engine/module_files.h"

namespace vm {
namespace {

struct ModuleFilesFixture : ::testing::Test {
  ModuleFilesFixture() { module.canvas.CreateImageBuffer(0, 40, 30); }
  test::TempDir dir;
  test::RecordingHost host;
  Module module{host};
};

TEST_F(ModuleFilesFixture, SavedModuleOpensBackByteForByte) {
  for (int i = 0; i < 2; ++i) {
    module.FactoryList.push_back(MakeNewFactory());
    module.FactoryList.back()->Left = 7 + i;
    module.FactoryList.back()->Top = 3;
    module.FactoryList.back()->rec().Settings.Reserved3[9] = 0xAB;
    ResetFactory(module, *module.FactoryList.back());  // run-time state as opening leaves it
  }
  module.Header.Reserved2[3] = 0x5A;
  module.Trailer.Reserved[500] = 0x11;
  module.Interactive.Position[12] = -77;
  module.Interactive.MasterColor[2] = 0x123456;
  const std::string a = dir.File("a.vmd"), b = dir.File("b.vmd");
  ASSERT_TRUE(SaveModuleFile(module, a));
  const auto first = test::ReadBytes(a);
  EXPECT_EQ(first.size(), 1286u + 2 * 26584u);

  test::RecordingHost host2;
  Module other(host2);
  ASSERT_TRUE(OpenModuleFile(other, a));
  EXPECT_EQ(other.FactoryList.size(), 2u);
  EXPECT_EQ(+other.Interactive.Position[12], -77);
  EXPECT_EQ(+other.Interactive.MasterColor[2], 0x123456u);
  EXPECT_EQ(+other.canvas.CanvasWidth, 40);
  EXPECT_EQ(other.ModuleFileName, a);
  ASSERT_TRUE(SaveModuleFile(other, b));
  EXPECT_EQ(test::ReadBytes(b), first);
  EXPECT_TRUE(host2.messages.empty());
}

TEST_F(ModuleFilesFixture, MarkersKeepTheirPlaceOnTheCanvasInAnotherLayout) {
  module.FactoryList.push_back(MakeNewFactory());
  module.FactoryList[0]->Left = 12;
  module.FactoryList[0]->Top = 9;
  const std::string a = dir.File("a.vmd");
  ASSERT_TRUE(SaveModuleFile(module, a));
  EXPECT_EQ(+module.FactoryList[0]->rec().Settings.MarkerOffsetX, -12);

  struct WideHost : test::RecordingHost {
    void ClientSize(int& w, int& h) override {
      w = 100;
      h = 50;
    }
  } wide;
  Module other(wide);
  ASSERT_TRUE(OpenModuleFile(other, a));
  EXPECT_EQ(+other.DrawBoxLeft, 30);
  EXPECT_EQ(+other.DrawBoxTop, 10);
  EXPECT_EQ(+other.FactoryList[0]->Left, 42);
  EXPECT_EQ(+other.FactoryList[0]->Top, 19);
}

TEST_F(ModuleFilesFixture, TinyCanvasIsSavedAs100) {
  module.canvas.CreateImageBuffer(0, 5, 300);
  ASSERT_TRUE(SaveModuleFile(module, dir.File("a.vmd")));
  EXPECT_EQ(+module.Header.SavedCanvasWidth, 100);
  EXPECT_EQ(+module.Header.SavedCanvasHeight, 300);
}

TEST_F(ModuleFilesFixture, NewerVersionOnlyWarns) {
  ASSERT_TRUE(SaveModuleFile(module, dir.File("a.vmd")));
  auto bytes = test::ReadBytes(dir.File("a.vmd"));
  bytes[0] = 22;
  test::WriteBytes(dir.File("a.vmd"), bytes);
  ASSERT_TRUE(OpenModuleFile(module, dir.File("a.vmd")));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0],
            "This module was designed with a newer version of Vistamill, it may not work completely.");
}

TEST_F(ModuleFilesFixture, OutOfRangeCanvasSizeIsBroughtIntoRangeWithANotice) {
  struct Case {
    std::int16_t w, h, wantW, wantH;
  };
  for (Case c : {Case{-5, 20, 100, 20}, Case{0, 0, 100, 100}, Case{30000, 20, 4096, 20}, Case{20, 5000, 20, 4096}}) {
    ASSERT_TRUE(SaveModuleFile(module, dir.File("a.vmd")));
    auto bytes = test::ReadBytes(dir.File("a.vmd"));
    std::memcpy(&bytes[558], &c.w, 2);
    std::memcpy(&bytes[560], &c.h, 2);
    test::WriteBytes(dir.File("a.vmd"), bytes);
    host.messages.clear();
    ASSERT_TRUE(OpenModuleFile(module, dir.File("a.vmd")));
    EXPECT_EQ(+module.canvas.CanvasWidth, c.wantW);
    EXPECT_EQ(+module.canvas.CanvasHeight, c.wantH);
    EXPECT_EQ(host.messages.size(), 1u);
  }
}

TEST_F(ModuleFilesFixture, UnreadableFilesLeaveTheModuleAsItWas) {
  module.FactoryList.push_back(MakeNewFactory());
  module.ModuleFileName = "keep.vmd";
  test::WriteBytes(dir.File("empty.vmd"), {});
  test::WriteBytes(dir.File("zero.vmd"), std::vector<std::uint8_t>(1286, 0));
  for (const std::string& path :
       {dir.File("missing.vmd"), dir.path().string(), dir.File("empty.vmd"), dir.File("zero.vmd")}) {
    const FileResult r = OpenModuleFile(module, path);
    EXPECT_FALSE(r.ok) << path;
    EXPECT_NE(r.message.find(path), std::string::npos) << r.message;
    EXPECT_EQ(module.FactoryList.size(), 1u);
    EXPECT_EQ(module.ModuleFileName, "keep.vmd");
  }
}

TEST_F(ModuleFilesFixture, TruncatedModuleIsOpenedAsFarAsItGoesWithANotice) {
  module.FactoryList.push_back(MakeNewFactory());
  module.FactoryList.push_back(MakeNewFactory());
  ASSERT_TRUE(SaveModuleFile(module, dir.File("a.vmd")));
  auto bytes = test::ReadBytes(dir.File("a.vmd"));
  bytes.resize(665 + 26584 + 10);
  test::WriteBytes(dir.File("a.vmd"), bytes);
  ASSERT_TRUE(OpenModuleFile(module, dir.File("a.vmd")));
  EXPECT_EQ(module.FactoryList.size(), 1u);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("1 of its factories could not be read"), std::string::npos);
}

TEST_F(ModuleFilesFixture, FactoryFilesRoundTripAndShortOnesAreRefused) {
  auto f = MakeNewFactory();
  f->rec().Settings.NameEdit.set("XYZ");
  f->Left = 4;
  ASSERT_TRUE(SaveFactoryFile(module, *f, dir.File("f.fac")));
  EXPECT_EQ(test::ReadBytes(dir.File("f.fac")).size(), 26584u);
  ASSERT_TRUE(OpenFactoryFile(module, dir.File("f.fac")));
  ASSERT_EQ(module.FactoryList.size(), 1u);
  EXPECT_EQ(module.FactoryList[0]->Caption, "XYZ");
  EXPECT_EQ(module.FactoryList[0]->Left, 4);

  auto bytes = test::ReadBytes(dir.File("f.fac"));
  bytes.resize(100);
  test::WriteBytes(dir.File("short.fac"), bytes);
  const FileResult r = OpenFactoryFile(module, dir.File("short.fac"));
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("short.fac"), std::string::npos);
  EXPECT_EQ(module.FactoryList.size(), 1u);
}

TEST_F(ModuleFilesFixture, NewerFactoryVersionWarns) {
  auto f = MakeNewFactory();
  f->rec().Settings.Version = 30;
  ASSERT_TRUE(SaveFactoryFile(module, *f, dir.File("f.fac")));
  ASSERT_TRUE(OpenFactoryFile(module, dir.File("f.fac")));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0],
            "This factory was designed with a newer version of Vistamill, it may not work completely.");
}

TEST_F(ModuleFilesFixture, FailedSaveKeepsThePreviousFile) {
  const std::string a = dir.File("a.vmd");
  test::WriteBytes(a, {1, 2, 3});
  // A directory where the temporary file has to go makes the write fail,
  // whoever runs the test (root ignores read-only permissions).
  std::filesystem::create_directory(TemporaryFileFor(a));
  const FileResult r = SaveModuleFile(module, a);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find(a), std::string::npos) << r.message;
  EXPECT_EQ(test::ReadBytes(a), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(ModuleFilesFixture, SaveImageWritesTheMemoryBlock) {
  module.canvas.CreateImageBuffer(0, 10, 10);
  module.canvas.WritePixel(0, 0, 0, 1, 2, 3);
  ASSERT_TRUE(SaveImageFile(module, dir.File("i.bmp")));
  EXPECT_EQ(test::ReadBytes(dir.File("i.bmp")), module.canvas.Block(0));
}

}  // namespace
}  // namespace vm
