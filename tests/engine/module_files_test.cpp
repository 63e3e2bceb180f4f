/*
 * Saves and opens modules, factories and images as real files in a temporary folder. Files are
 * written, changed at known byte positions and opened again, to see which damage is refused, which
 * is mended with a notice and which passes. A refusal must leave the module alone; anything that
 * resembles a module is opened as far as it goes. The last test kills saving processes to show
 * that a target is replaced whole or not at all.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <random>
#include <filesystem>
#include <thread>

#include "engine/factory_reset.h"
#include "state/module.h"
#include "model/module_file.h"
#include "platform/file_io.h"
#include "support/recording_host.h"
#include "support/save_hooks.h"
#include "support/temp_dir.h"
#include "engine/module_files.h"

namespace vm {
namespace {

// The host comes before the module that is built on it, and the canvas is made once both exist.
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
    // Reserved bytes mean nothing to the tests but must be carried through, so a few get odd
    // values here and in the header and trailer.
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
  // The fixed parts take 1286 bytes together, and each factory adds one record of 26584.
  EXPECT_EQ(first.size(), 1286u + 2 * 26584u);

  test::RecordingHost host2;
  Module other(host2);
  ASSERT_TRUE(OpenModuleFile(other, a));
  EXPECT_EQ(other.FactoryList.size(), 2u);
  EXPECT_EQ(+other.Interactive.Position[12], -77);
  EXPECT_EQ(+other.Interactive.MasterColor[2], 0x123456u);
  EXPECT_EQ(+other.canvas.CanvasWidth, 40);
  EXPECT_EQ(other.ModuleFileName, a);
  // Both hosts report the same client size, so the markers land at the same places. In another
  // layout the positions would differ and the bytes with them.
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
  // The stored offset is the box's left edge minus the marker's, 0 - 12. It ties the marker to the
  // canvas and not to the window.
  EXPECT_EQ(+module.FactoryList[0]->rec().Settings.MarkerOffsetX, -12);

  struct WideHost : test::RecordingHost {
    void ClientSize(int& w, int& h) override {
      w = 100;
      h = 50;
    }
  } wide;
  Module other(wide);
  ASSERT_TRUE(OpenModuleFile(other, a));
  // The 40 x 30 canvas is centred in 100 x 50, which puts the box at (30, 10). Taking the saved
  // offsets from that gives the marker 30 + 12 = 42 and 10 + 9 = 19.
  EXPECT_EQ(+other.DrawBoxLeft, 30);
  EXPECT_EQ(+other.DrawBoxTop, 10);
  EXPECT_EQ(+other.FactoryList[0]->Left, 42);
  EXPECT_EQ(+other.FactoryList[0]->Top, 19);
}

// Each side is treated alone: the width of 5 is raised to 100 while the height of 300 is saved as
// it is.
TEST_F(ModuleFilesFixture, TinyCanvasIsSavedAs100) {
  module.canvas.CreateImageBuffer(0, 5, 300);
  ASSERT_TRUE(SaveModuleFile(module, dir.File("a.vmd")));
  EXPECT_EQ(+module.Header.SavedCanvasWidth, 100);
  EXPECT_EQ(+module.Header.SavedCanvasHeight, 300);
}

TEST_F(ModuleFilesFixture, NewerVersionOnlyWarns) {
  ASSERT_TRUE(SaveModuleFile(module, dir.File("a.vmd")));
  auto bytes = test::ReadBytes(dir.File("a.vmd"));
  // The first byte of the file holds the version. One beyond the current version must not stop the
  // file from opening.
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
  // Sizes of 0 or less become 100 and sizes above 4096 become 4096. The 20 in the other direction
  // shows that a valid side is kept, even a small one.
  for (Case c : {Case{-5, 20, 100, 20}, Case{0, 0, 100, 100}, Case{30000, 20, 4096, 20}, Case{20, 5000, 20, 4096}}) {
    ASSERT_TRUE(SaveModuleFile(module, dir.File("a.vmd")));
    auto bytes = test::ReadBytes(dir.File("a.vmd"));
    // Bytes 558 and 560 hold the saved width and height, two bytes each. They are patched in the
    // file because saving would write the real canvas size.
    std::memcpy(&bytes[558], &c.w, 2);
    std::memcpy(&bytes[560], &c.h, 2);
    test::WriteBytes(dir.File("a.vmd"), bytes);
    // Notices of earlier rounds are dropped, so that exactly one is expected even where both sides
    // are out of range.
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
  // This file has the full length of a module without factories, so its size alone looks right;
  // with version 0 it must still be refused.
  test::WriteBytes(dir.File("zero.vmd"), std::vector<std::uint8_t>(1286, 0));
  for (const std::string& path :
       {dir.File("missing.vmd"), dir.path().string(), dir.File("empty.vmd"), dir.File("zero.vmd")}) {
    const FileResult r = OpenModuleFile(module, path);
    EXPECT_FALSE(r.ok) << path;
    // The message has to name the path, so that the user can tell which file failed.
    EXPECT_NE(r.message.find(path), std::string::npos) << r.message;
    EXPECT_EQ(module.FactoryList.size(), 1u);
    EXPECT_EQ(module.ModuleFileName, "keep.vmd");
  }
}

// A picture, a text or anything else plainly not a module is refused, word
// for word, before the module is touched: no factory, name, caption, canvas
// or header changes, no notice is shown.
TEST_F(ModuleFilesFixture, AFilePlainlyNotAModuleIsRefusedBeforeTheModuleIsTouched) {
  module.FactoryList.push_back(MakeNewFactory());
  module.ModuleFileName = "keep.vmd";
  module.Header.ModTitle.set("kept");
  module.canvas.WritePixel(0, 3, 4, 9, 8, 7);
  // This is a copy of the whole image block, taken before any attempt, so even one changed pixel
  // would be found.
  const std::vector<std::uint8_t> canvasBefore = module.canvas.Block(0);
  const std::string caption = host.caption;
  // Most entries begin like a picture or a text. The last is a single byte that would pass as a
  // version, which is too little to make a module.
  const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files = {
      {"picture.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'}},
      {"picture.bmp", {'B', 'M', 0x36, 0, 0, 0}},
      {"photo.jpg", {0xFF, 0xD8, 0xFF, 0xE0}},
      {"notes.txt", {'n', 'o', 't', 'e', 's', '\n'}},
      {"one.vmd", {21}},
  };
  for (const auto& [name, bytes] : files) {
    const std::string path = dir.File(name);
    test::WriteBytes(path, bytes);
    // The check and the opening must refuse in the same words, so that a caller may ask first and
    // show the same message.
    for (const FileResult& r : {CheckModuleFile(path), OpenModuleFile(module, path)}) {
      EXPECT_FALSE(r.ok);
      EXPECT_EQ(r.message, "Cannot open module \"" + path + "\": it is not a Vistamill module");
    }
    EXPECT_EQ(module.FactoryList.size(), 1u);
    EXPECT_EQ(module.ModuleFileName, "keep.vmd");
    EXPECT_EQ(module.Header.ModTitle.str(), "kept");
    EXPECT_EQ(module.canvas.Block(0), canvasBefore);
    EXPECT_EQ(host.caption, caption);
    EXPECT_TRUE(host.messages.empty());
  }
  // What reading refuses, the check refuses as well.
  EXPECT_EQ(CheckModuleFile(dir.File("missing.vmd")).message, OpenModuleFile(module, dir.File("missing.vmd")).message);
  test::WriteBytes(dir.File("empty.vmd"), {});
  // An empty file has its own message; it is not reported as something other than a module.
  EXPECT_EQ(CheckModuleFile(dir.File("empty.vmd")).message,
            "Cannot open module \"" + dir.File("empty.vmd") + "\": the file is empty");
}

// Modules of every version open, the old ones (20 and before, whose factory
// list ends at an incomplete record) among them.
TEST_F(ModuleFilesFixture, ModulesOfEveryVersionOpen) {
  module.FactoryList.push_back(MakeNewFactory());
  module.FactoryList.push_back(MakeNewFactory());
  ASSERT_TRUE(SaveModuleFile(module, dir.File("a.vmd")));
  const auto saved = test::ReadBytes(dir.File("a.vmd"));
  for (int version = 1; version <= kCurrentVersion; ++version) {
    // Only the version byte changes and the records stay complete, so each version must find both
    // factories and give no notice.
    auto bytes = saved;
    bytes[0] = static_cast<std::uint8_t>(version);
    const std::string path = dir.File("v" + std::to_string(version) + ".vmd");
    test::WriteBytes(path, bytes);
    // Each version gets a new module and host, so no factory or notice carries over from the one
    // before.
    test::RecordingHost otherHost;
    Module other(otherHost);
    ASSERT_TRUE(CheckModuleFile(path)) << version;
    const FileResult r = OpenModuleFile(other, path);
    ASSERT_TRUE(r) << version << ": " << r.message;
    EXPECT_EQ(other.FactoryList.size(), 2u) << version;
    // A well-formed module is no incomplete one, whatever its version.
    EXPECT_TRUE(otherHost.messages.empty()) << version << ": " << (otherHost.messages.empty() ? "" : otherHost.messages[0]);
  }
}

// Real modules damaged at random (any byte but the version, and cut short
// anywhere after it) are never refused: they open, as far as they go.
TEST_F(ModuleFilesFixture, DamagedRealModulesAreNeverRefused) {
  // The seed is fixed, so the damage is the same each time and a failure can be repeated from the
  // example and run number in its message.
  std::mt19937 gen(17);
  for (const char* example : {"first.vmd", "play.vmd"}) {
    const auto real = test::ReadBytes(std::string(VISTAMILL_EXAMPLES_DIR) + "/" + example);
    // Each example must be longer than the fixed parts; otherwise no factory data would be there
    // to damage.
    ASSERT_GT(real.size(), 1286u);
    for (int run = 0; run < 300; ++run) {
      auto bytes = real;
      const int changes = 1 + static_cast<int>(gen() % 64);
      // Positions start at 2, which spares the version at the front. The same byte may be hit
      // twice, so the number of changes is an upper bound.
      for (int i = 0; i < changes; ++i) bytes[2 + gen() % (bytes.size() - 2)] = static_cast<std::uint8_t>(gen());
      // Canvas sizes stay small, to keep the test quick; their range is tested above.
      for (std::size_t at : {558u, 559u, 560u, 561u}) bytes[at] = real[at];
      // Cutting comes last of the steps that use fixed positions, since bytes 558 to 561 may be
      // gone afterwards. At least 2 bytes remain, so the version can still be replaced below.
      if (run % 3 == 0) bytes.resize(2 + gen() % (bytes.size() - 2));
      // Each fifth run also claims a version from 1 to the current one, so damage is tried on the
      // reading of old versions too.
      if (run % 5 == 0) bytes[0] = static_cast<std::uint8_t>(1 + gen() % kCurrentVersion);
      test::RecordingHost otherHost;
      Module other(otherHost);
      const FileResult r = OpenModuleBytes(other, example, bytes);
      ASSERT_TRUE(r) << example << " run " << run << ": " << r.message;
    }
  }
}

TEST_F(ModuleFilesFixture, ANegativeFactoryCountOpensWithANotice) {
  module.FactoryList.push_back(MakeNewFactory());
  const std::string path = dir.File("a.vmd");
  ASSERT_TRUE(SaveModuleFile(module, path));
  auto bytes = test::ReadBytes(path);
  const std::int16_t count = -3;
  // Bytes 616 and 617 hold the factory count as a signed number, which is why a damaged file can
  // claim -3.
  std::memcpy(&bytes[616], &count, 2);
  test::WriteBytes(path, bytes);
  test::RecordingHost otherHost;
  Module other(otherHost);
  // A negative count is read as no factories: the module opens and the notice quotes the number
  // found.
  ASSERT_TRUE(OpenModuleFile(other, path));
  EXPECT_TRUE(other.FactoryList.empty());
  ASSERT_EQ(otherHost.messages.size(), 1u);
  EXPECT_EQ(otherHost.messages[0], "The module \"" + path +
                                       "\" holds no readable factories: its factory count is -3. It was opened "
                                       "without them.");
}

TEST_F(ModuleFilesFixture, TruncatedModuleIsOpenedAsFarAsItGoesWithANotice) {
  module.FactoryList.push_back(MakeNewFactory());
  module.FactoryList.push_back(MakeNewFactory());
  ASSERT_TRUE(SaveModuleFile(module, dir.File("a.vmd")));
  auto bytes = test::ReadBytes(dir.File("a.vmd"));
  // Keeps the 665 bytes before the factory list, one whole record and 10 bytes of the second. The
  // trailer, which follows the list, is lost as well.
  bytes.resize(665 + 26584 + 10);
  test::WriteBytes(dir.File("a.vmd"), bytes);
  ASSERT_TRUE(OpenModuleFile(module, dir.File("a.vmd")));
  // The file is opened into the module that saved it, so a list of one also shows that its two old
  // factories were replaced and not added to.
  EXPECT_EQ(module.FactoryList.size(), 1u);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("1 of its factories could not be read"), std::string::npos);
}

TEST_F(ModuleFilesFixture, FactoryFilesRoundTripAndShortOnesAreRefused) {
  auto f = MakeNewFactory();
  f->rec().Settings.NameEdit.set("XYZ");
  f->Left = 4;
  ASSERT_TRUE(SaveFactoryFile(module, *f, dir.File("f.fac")));
  // A factory file is the bare record, the same 26584 bytes that a factory takes in a module.
  EXPECT_EQ(test::ReadBytes(dir.File("f.fac")).size(), 26584u);
  // Opening a factory appends it to the list, and its caption is taken from the stored name. The
  // short file below must therefore leave the list at one.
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
  // The version is part of the factory's own record, so a factory can be newer than the program
  // whatever module it is opened into.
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
  for (const bool anonymous : {true, false}) {
    // The hooks fix the name of the temporary file, so the test knows where to put the obstacle.
    // They last for one round, and both ways of making the file are tried.
    const test::SaveHooks hooks(test::kForcedTemporaryName, anonymous);
    // On the second round the directory may still be there, which create_directory does not treat
    // as an error.
    std::filesystem::create_directory(dir.File(test::kForcedTemporaryName));
    const FileResult r = SaveModuleFile(module, a);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find(a), std::string::npos) << r.message;
    // The old content must survive because the new bytes go to the temporary file first; the
    // target is not opened for writing.
    EXPECT_EQ(test::ReadBytes(a), (std::vector<std::uint8_t>{1, 2, 3}));
  }
}

TEST_F(ModuleFilesFixture, SaveImageWritesTheMemoryBlock) {
  module.canvas.CreateImageBuffer(0, 10, 10);
  module.canvas.WritePixel(0, 0, 0, 1, 2, 3);
  ASSERT_TRUE(SaveImageFile(module, dir.File("i.bmp")));
  // The file is the block in memory byte for byte; saving adds and converts nothing.
  EXPECT_EQ(test::ReadBytes(dir.File("i.bmp")), module.canvas.Block(0));
}

// The temporary files of saves in the folder.
std::vector<std::string> Leftovers(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  // Full paths are returned, since the caller passes them on to change a file's time.
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (IsTemporarySaveName(entry.path().filename().string())) names.push_back(entry.path().string());
  return names;
}

// A child process saves a large module over an older one and is killed at
// many moments of the save, through both kinds of temporary file. The target
// is always the old module or the new one, whole; at most one leftover stays,
// and the next save to the folder, once it is a minute old, removes it.
TEST_F(ModuleFilesFixture, AKilledSaveNeverLeavesAPartialTargetAndAtMostOneLeftover) {
  using Clock = std::chrono::steady_clock;
  // The module is this large so that a save takes long enough for a kill to land in the middle of
  // it.
  constexpr int kFactories = 400;  // 10.6 MB
  constexpr int kKillsPerKind = 30;
  for (int i = 0; i < kFactories; ++i) {
    module.FactoryList.push_back(MakeNewFactory());
    module.FactoryList.back()->rec().Settings.DrawMode = static_cast<std::uint8_t>(i % 40);
  }
  const std::string target = dir.File("large.vmd"), scratch = dir.File("scratch.vmd");
  ASSERT_TRUE(SaveModuleFile(module, target));
  const std::vector<std::uint8_t> oldBytes = test::ReadBytes(target);
  // One more factory makes the new file longer than the old one, so the two differ in size as well
  // as content and cannot be mistaken for each other.
  module.FactoryList.push_back(MakeNewFactory());
  module.Header.ModTitle.set("The new one");
  const auto started = Clock::now();
  ASSERT_TRUE(SaveModuleFile(module, scratch));
  // One undisturbed save sets the scale for the kills, so they fit both slow and fast machines.
  const auto saveTime = Clock::now() - started;
  const std::vector<std::uint8_t> newBytes = test::ReadBytes(scratch);
  ASSERT_NE(oldBytes.size(), newBytes.size());
  std::filesystem::remove(scratch);

  int leftoversSeen = 0, newSeen = 0;
  for (const bool anonymous : {true, false}) {
    for (int k = 0; k < kKillsPerKind; ++k) {
      // Each round starts from the old module again, as the save before may have put the new one
      // in its place.
      ASSERT_TRUE(WriteFileSafely(target, oldBytes));
      // The pipe lets the child report that it is about to save. The delay before the kill then
      // counts from the save and not from the fork, whose duration varies.
      int ready[2];
      ASSERT_EQ(::pipe(ready), 0);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        // This setting is changed in the child only, so the parent's own saves are not affected by
        // it.
        UseAnonymousTemporaryFilesForTest(anonymous);
        ::close(ready[0]);
        const char go = 'g';
        // The child leaves through _exit, which runs no destructors or exit handlers; otherwise
        // its copy of the fixture could delete the temporary folder that the parent still uses.
        // Code 2 means a failed report, 1 a failed save.
        if (::write(ready[1], &go, 1) != 1) ::_exit(2);
        ::_exit(SaveModuleFile(module, target) ? 0 : 1);
      }
      ::close(ready[1]);
      char go = 0;
      // The parent has closed its own writing end, so if the child dies early the read returns 0
      // and the test fails instead of waiting for ever.
      ASSERT_EQ(::read(ready[0], &go, 1), 1);
      ::close(ready[0]);
      // From the start of the save to a little past its usual end; the last
      // save of each kind is left to finish, however slow a busy machine
      // makes it, and must leave the new module.
      const bool lastOfKind = k == kKillsPerKind - 1;
      if (!lastOfKind) {
        // The delay grows to about 1.3 times the measured save. With 30 kills, k = 0 waits not at
        // all, k = 15 waits 0.65 of the save and k = 28 about 1.21, so the late kills tend to come
        // after the end.
        std::this_thread::sleep_for(saveTime * 13 * k / (10 * kKillsPerKind));
        ::kill(child, SIGKILL);
      }
      int status = 0;
      // Waiting makes sure that the child is gone before the target is read. Until then its
      // process number stays taken, so the kill cannot hit another process even if the child had
      // already finished.
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      if (lastOfKind) {
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      }

      const std::vector<std::uint8_t> bytes = test::ReadBytes(target);
      const bool isNew = bytes == newBytes;
      if (lastOfKind) {
        EXPECT_TRUE(isNew);
      }
      // Either whole file is correct, because the kill may come before or after the rename. Any
      // other content means that the target itself was being written.
      EXPECT_TRUE(isNew || bytes == oldBytes) << "a partial target of " << bytes.size() << " bytes, kill " << k;
      newSeen += isNew;
      const std::vector<std::string> left = Leftovers(dir.path());
      // Leftovers are cleared at the end of each round, so more than one would have to come from
      // this single save.
      ASSERT_LE(left.size(), 1u) << "kill " << k;
      // A kill before the temporary file has a name, or after the rename, leaves nothing behind,
      // and the ageing steps below have no file to work on.
      if (left.empty()) continue;
      ++leftoversSeen;
      // Not yet a minute old: the next save keeps it (it may be a save still
      // writing); once older, the next save removes it.
      ASSERT_TRUE(WriteFileSafely(dir.File("other.bmp"), {1, 2, 3}));
      EXPECT_EQ(Leftovers(dir.path()), left);
      // Both times are set back 120 seconds, twice the age limit of a minute, which saves the test
      // from waiting.
      const timespec old[2] = {{std::time(nullptr) - 120, 0}, {std::time(nullptr) - 120, 0}};
      ASSERT_EQ(::utimensat(AT_FDCWD, left[0].c_str(), old, AT_SYMLINK_NOFOLLOW), 0);
      ASSERT_TRUE(WriteFileSafely(dir.File("other.bmp"), {1, 2, 3}));
      EXPECT_TRUE(Leftovers(dir.path()).empty());
    }
  }
  // The kills spread over the whole save: some came before the rename, some after.
  EXPECT_GT(newSeen, 0);
  // There are 60 saves in all. A smaller number means that at least one kill came early enough to
  // leave the old module in place.
  EXPECT_LT(newSeen, 2 * kKillsPerKind);
  std::printf("killed saves: %d of %d left the new module, %d left a leftover (save %lld ms)\n", newSeen,
              2 * kKillsPerKind, leftoversSeen,
              static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(saveTime).count()));
}

}  // namespace
}  // namespace vm
