/*
 * Checks the work that falls due by cycle count: saving numbered images, restarting the run,
 * installing the wallpaper and counting down to a screen update. Most tests set rates in the
 * module header, call RunModule and then RunCycle a number of times, and judge the result by the
 * files in a temporary directory, the calls recorded by the host and the module's counters. File
 * naming and the countdown are tested by direct calls instead. The image number lives in the
 * module, so it carries on from one run to the next.
 */
#include "engine/automation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "cycle_test_support.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"
#include "engine/cycle_driver.h"
#include "engine/run_commands.h"

namespace vm {
namespace {

// The member dir is declared last but is still constructed before the constructor body runs, so
// the body may use its path. The program directory gets a closing slash because file names are
// appended to it directly; the auto-save directory goes without one.
struct Automation : test::CycleFixture {
  Automation() {
    m.ProgramDirectory = (dir.path() / "program").string() + "/";
    m.AutoSaveDirectory = dir.path().string();
    m.canvas.WritePixel(0, 1, 1, 10, 20, 30);
  }
  // Lists every regular file at the top level of the directory, a wallpaper file included.
  // Directory iteration has no fixed order, hence the sort.
  std::vector<std::string> SavedImages() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.is_regular_file()) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  void Cycles(int n) {
    for (int i = 0; i < n; ++i) RunCycle(m);
  }
  test::TempDir dir;
};

TEST_F(Automation, AutoSaveRateOneSavesTheCanvasEveryCycle) {
  m.Header.AutoSaveRate = 1;
  RunModule(m);
  Cycles(3);
  EXPECT_EQ(SavedImages(), (std::vector<std::string>{"PIC00001.BMP", "PIC00002.BMP", "PIC00003.BMP"}));
  // The saved file is a plain byte copy of buffer 0, so the two can be compared without decoding
  // the image.
  EXPECT_EQ(test::ReadBytes(dir.File("PIC00003.BMP")), m.canvas.Block(0));
  EXPECT_EQ(m.AutoSaveSerial, 3);
}

TEST_F(Automation, AutoSaveEveryThirdCycle) {
  m.Header.AutoSaveRate = 3;
  RunModule(m);
  Cycles(7);
  // Seven cycles hold two full groups of three, and the files are numbered by image, not by cycle.
  EXPECT_EQ(SavedImages(), (std::vector<std::string>{"PIC00001.BMP", "PIC00002.BMP"}));
}

TEST_F(Automation, AutoSaveNameABGivesAB00001) {
  m.Header.AutoSaveName.set("AB");
  m.Header.AutoSaveRate = 1;
  RunModule(m);
  Cycles(1);
  EXPECT_EQ(SavedImages(), std::vector<std::string>{"AB00001.BMP"});
}

// The number is padded to at least five digits and never cut. It comes from the argument: 7 gives
// 00007 although the serial stands at 99999.
TEST_F(Automation, NumbersGrowPastFiveDigits) {
  m.AutoSaveSerial = 99999;
  EXPECT_EQ(AutoSaveFileName(m, 100000), dir.File("PIC100000.BMP"));
  EXPECT_EQ(AutoSaveFileName(m, 7), dir.File("PIC00007.BMP"));
}

TEST_F(Automation, WithoutAnAutoSaveDirectoryTheSeriesGoesToTheProgramDirectory) {
  m.AutoSaveDirectory.clear();
  EXPECT_EQ(AutoSaveFileName(m, 1), m.ProgramDirectory + "PIC00001.BMP");
}

// A slash and a zero byte each become an underscore while dots stay, so "../" turns into the
// harmless prefix ".._".
TEST_F(Automation, AnAutoSaveNameNeverLeavesTheDirectory) {
  m.Header.AutoSaveName.set("../");
  EXPECT_EQ(AutoSaveFileName(m, 1), dir.File(".._00001.BMP"));
  // The explicit length is needed, since a string built from the bare literal would end at the
  // zero byte.
  m.Header.AutoSaveName.set(std::string("a\0b", 3));
  EXPECT_EQ(AutoSaveFileName(m, 2), dir.File("a_b00002.BMP"));
}

TEST_F(Automation, NumberingContinuesAcrossNewModule) {
  m.AutoSaveSerial = 6;
  // The serial set before this call survives it, so the next image is number 7. The save rate is
  // set afterwards, for the new module.
  NewModule(m);
  m.Header.AutoSaveRate = 1;
  RunModule(m);
  Cycles(1);
  EXPECT_EQ(SavedImages(), std::vector<std::string>{"PIC00007.BMP"});
}

// All three rates fall due in cycle 100. The image is written, the count goes back to 0 and the
// run goes on, but no wallpaper is installed.
TEST_F(Automation, AutoResetAtOneHundredSavesFirstAndSkipsTheWallpaper) {
  m.Header.AutoResetRate = 100;
  m.Header.AutoSaveRate = 100;
  m.Header.AutoWallpaperRate = 100;
  m.Header.GeneralTrace = 1;
  RunModule(m);
  Cycles(100);
  EXPECT_EQ(m.CycleCount, 0);
  EXPECT_EQ(SavedImages(), std::vector<std::string>{"PIC00001.BMP"});
  EXPECT_TRUE(host.wallpapers.empty());
  EXPECT_EQ(m.Running, 1);
  Cycles(1);
  EXPECT_EQ(host.trace.back(), "Cycle: 1");
  // The restart set the clock to 1; the rest of cycle 100 and the new cycle 1 moved it on.
  EXPECT_EQ(m.History.HistoryCycle, 3);
}

TEST_F(Automation, AutoWallpaperInstallsTheCurrentCanvas) {
  m.Header.AutoWallpaperRate = 2;
  RunModule(m);
  Cycles(4);
  const std::string path = dir.File("vmswall.bmp");
  // Cycles 2 and 4 each install the wallpaper under the same path, so the second file replaces the
  // first.
  EXPECT_EQ(host.wallpapers, (std::vector<std::string>{path, path}));
  EXPECT_EQ(test::ReadBytes(path), m.canvas.Block(0));
}

TEST_F(Automation, TheHostMayChooseTheWallpaperDirectory) {
  test::TempDir elsewhere;
  host.wallpaperDirectory = elsewhere.path().string();
  m.Header.AutoWallpaperRate = 1;
  RunModule(m);
  m.canvas.WritePixel(0, 2, 2, 1, 1, 1);  // not yet presented: the file holds it all the same
  Cycles(1);
  EXPECT_EQ(host.wallpapers, std::vector<std::string>{elsewhere.File("vmswall.bmp")});
  EXPECT_EQ(test::ReadBytes(elsewhere.File("vmswall.bmp")), m.canvas.Block(0));
  EXPECT_FALSE(std::filesystem::exists(dir.File("vmswall.bmp")));
}

TEST_F(Automation, AFailedAutoSaveAbandonsTheCycleAndIsShownOnce) {
  m.AutoSaveDirectory = dir.File("missing");
  m.Header.AutoSaveRate = 1;
  TFactory& f = AddFactory();
  // The on-phase countdown serves as a probe: it stays at 50 while cycles are abandoned and drops
  // to 49 in the first one that runs to its end.
  f.rec().Settings.LifeOn.value = 50;
  RunModule(m);
  Cycles(3);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("PIC00001.BMP"), std::string::npos) << host.messages[0];
  EXPECT_EQ(host.captions[0], "Vistamill Error");
  EXPECT_EQ(m.MessageShowing, 0);
  EXPECT_EQ(m.AutoSaveSerial, 3);        // each attempt takes the next number
  EXPECT_EQ(m.History.HistoryCycle, 1);  // the ends of the cycles did not run
  EXPECT_EQ(+f.rec().Settings.LifeOnLeft, 50);

  std::filesystem::create_directory(m.AutoSaveDirectory);  // the disk is back
  Cycles(1);
  EXPECT_TRUE(std::filesystem::exists(dir.File("missing/PIC00004.BMP")));
  EXPECT_EQ(+f.rec().Settings.LifeOnLeft, 49);
  std::filesystem::remove_all(m.AutoSaveDirectory);  // and gone again: shown again
  Cycles(1);
  // The successful save in between is what allows a second message; without it the repeated
  // failure would stay silent.
  EXPECT_EQ(host.messages.size(), 2u);
}

// The failure also abandons the cycle, as the unmoved history clock shows, and two failing cycles
// give one message.
TEST_F(Automation, AFailedWallpaperWriteIsShownAndNothingIsInstalled) {
  test::WriteBytes(dir.File("plain-file"), {1});
  host.wallpaperDirectory = dir.File("plain-file/sub");  // cannot be made
  m.Header.AutoWallpaperRate = 1;
  RunModule(m);
  Cycles(2);
  EXPECT_TRUE(host.wallpapers.empty());
  EXPECT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(m.History.HistoryCycle, 1);
}

TEST_F(Automation, TheScreenUpdateCountdownReloadsFromTheRate) {
  struct Case {
    int rate, countdown, after;
  };
  // A countdown of 0 is first reloaded from the rate and then lowered, so rate 3 leaves 2 and rate
  // 1 leaves 0. With rate 0 it stays at 0 rather than going negative, while a countdown already
  // running still drops from 4 to 3.
  for (const Case c : {Case{3, 0, 2}, Case{3, 2, 1}, Case{1, 0, 0}, Case{0, 0, 0}, Case{0, 4, 3}}) {
    m.Header.ScreenUpdateRate = static_cast<std::int16_t>(c.rate);
    m.Header.ScreenUpdateCountdown = static_cast<std::int16_t>(c.countdown);
    EXPECT_TRUE(RunAutomation(m));
    EXPECT_EQ(+m.Header.ScreenUpdateCountdown, c.after) << c.rate << " " << c.countdown;
  }
}

// A host that auto-saves PNG: the core hands it each image of the series.
struct PngHost : test::RecordingHost {
  bool AutoSavesPng() override { return true; }
  FileResult WritePng(const Canvas& canvas, const std::string& path) override {
    written.push_back(path);
    // One byte, the red of pixel (1, 1), stands in for the image, so the test can tell that the
    // host was given the module's canvas.
    return WriteFileSafely(path, {canvas.ReadPixel(0, 1, 1).r});
  }
  std::vector<std::string> written;
};

TEST(AutomationPng, AHostThatAutoSavesPngGetsEachImageUnderAPngName) {
  test::TempDir dir;
  PngHost host;
  Module m(host);
  m.canvas.CreateImageBuffer(0, 4, 4);
  m.canvas.WritePixel(0, 1, 1, 77, 0, 0);
  m.AutoSaveDirectory = dir.path().string();
  m.Header.AutoSaveName.set("PIC");
  m.Header.AutoSaveRate = 2;
  RunModule(m);
  for (int i = 0; i < 4; ++i) RunCycle(m);
  EXPECT_EQ(host.written, (std::vector<std::string>{dir.File("PIC00001.PNG"), dir.File("PIC00002.PNG")}));
  EXPECT_EQ(test::ReadBytes(dir.File("PIC00002.PNG")), std::vector<std::uint8_t>{77});
  EXPECT_FALSE(std::filesystem::exists(dir.File("PIC00001.BMP")));
}

}  // namespace
}  // namespace vm
