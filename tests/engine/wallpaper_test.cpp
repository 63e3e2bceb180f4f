/*
 * Checks the path of a picture from the canvas to the desktop. UpdateWallpaper writes image block
 * 0 to vmswall.bmp in the given folder and then hands the file's path to the host. Other functions
 * turn a desktop name, a command typed by the user or an Xfce property listing into ProgramCall
 * values. These are only compared as program and arguments, so no test starts a program or changes
 * a real wallpaper.
 */
#include "engine/wallpaper.h"

#include <gtest/gtest.h>

#include "state/module.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"

namespace vm {
namespace {

// Keeps the paths in call order, so a test can also show that nothing was installed.
struct WallpaperHost : test::RecordingHost {
  void InstallWallpaper(const std::string& path) override { installed.push_back(path); }
  std::vector<std::string> installed;
};

TEST(Wallpaper, WritesTheCanvasBlockAsVmswallAndInstallsIt) {
  WallpaperHost host;
  Module m(host);
  m.canvas.CreateImageBuffer(0, 10, 10);
  m.canvas.WritePixel(0, 2, 3, 1, 2, 3);
  test::TempDir dir;
  // The test makes neither data nor sub, so the update has to create both.
  const std::string folder = dir.File("data/sub");
  ASSERT_TRUE(UpdateWallpaper(m, folder));
  const std::string file = folder + "/vmswall.bmp";
  EXPECT_EQ(test::ReadBytes(file), m.canvas.Block(0));
  // 54 header bytes plus 10 rows of 32: ten pixels of 3 bytes are 30, padded to a multiple of 4.
  EXPECT_EQ(test::ReadBytes(file).size(), 374u);
  EXPECT_EQ(host.installed, std::vector<std::string>{file});
}

TEST(Wallpaper, AFolderThatCannotBeWrittenFailsNamingTheFileAndInstallsNothing) {
  WallpaperHost host;
  Module m(host);
  m.canvas.CreateImageBuffer(0, 10, 10);
  test::TempDir dir;
  // A plain file stands where the folder should be, which stops even root, whom permissions would
  // not.
  test::WriteBytes(dir.File("plain"), {1});
  const FileResult r = UpdateWallpaper(m, dir.File("plain"));
  EXPECT_FALSE(r);
  EXPECT_NE(r.message.find("vmswall.bmp"), std::string::npos) << r.message;
  EXPECT_TRUE(host.installed.empty());
}

TEST(Wallpaper, DesktopIsReadFromTheColonList) {
  // The first entry is unknown, so the search must go on to the second.
  EXPECT_EQ(DetectWallpaperDesktop("ubuntu:GNOME"), WallpaperDesktop::Gnome);
  EXPECT_EQ(DetectWallpaperDesktop("KDE"), WallpaperDesktop::Kde);
  EXPECT_EQ(DetectWallpaperDesktop("XFCE"), WallpaperDesktop::Xfce);
  EXPECT_EQ(DetectWallpaperDesktop("LXQt"), WallpaperDesktop::Unknown);
  EXPECT_EQ(DetectWallpaperDesktop(""), WallpaperDesktop::Unknown);
}

TEST(Wallpaper, DesktopCallsPassThePathAsOneArgument) {
  const std::string path = "/home/a b/it's;rm -rf.bmp";
  const auto gnome = DesktopWallpaperCalls(WallpaperDesktop::Gnome, path);
  ASSERT_EQ(gnome.size(), 2u);
  // GNOME takes a URI, so blank, quote and semicolon are percent-encoded while slashes stay. KDE
  // below gets the path unchanged.
  EXPECT_EQ(gnome[0], (ProgramCall{"gsettings",
                                   {"set", "org.gnome.desktop.background", "picture-uri",
                                    "file:///home/a%20b/it%27s%3Brm%20-rf.bmp"}}));
  EXPECT_EQ(DesktopWallpaperCalls(WallpaperDesktop::Kde, path),
            (std::vector<ProgramCall>{{"plasma-apply-wallpaperimage", {path}}}));
  EXPECT_TRUE(DesktopWallpaperCalls(WallpaperDesktop::Unknown, path).empty());
}

TEST(Wallpaper, CustomCommandSplitsWordsAndPlacesThePath) {
  // The command is split before the path replaces %f, so the blank in the path makes no new word.
  EXPECT_EQ(CustomWallpaperCalls("feh --bg-fill %f", "/x/y z.bmp"),
            (std::vector<ProgramCall>{{"feh", {"--bg-fill", "/x/y z.bmp"}}}));
  // Without %f the path becomes the last argument.
  EXPECT_EQ(CustomWallpaperCalls("  setbg  ", "/p.bmp"), (std::vector<ProgramCall>{{"setbg", {"/p.bmp"}}}));
  EXPECT_TRUE(CustomWallpaperCalls("   ", "/p.bmp").empty());
}

TEST(Wallpaper, XfceSetsEveryLastImageProperty) {
  const std::string listing =
      "/backdrop/screen0/monitor0/workspace0/last-image\n/backdrop/screen0/monitor0/workspace0/image-style\n"
      "/backdrop/screen0/monitorHDMI-1/workspace1/last-image\r\n";
  // The image-style line is skipped, and the CR of the last line must not end up in the property
  // name.
  const auto calls = XfceSetImageCalls(listing, "/w.bmp");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1], (ProgramCall{"xfconf-query",
                                   {"-c", "xfce4-desktop", "-p",
                                    "/backdrop/screen0/monitorHDMI-1/workspace1/last-image", "-s", "/w.bmp"}}));
}

}  // namespace
}  // namespace vm
