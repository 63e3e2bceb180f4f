// vistamill-render --thumbnail, run as the file manager's thumbnailer entry
// runs it: the real program on module files.

#include <gtest/gtest.h>

#include <QImage>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/factory_reset.h"
#include "engine/module_files.h"
#include "state/module.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"
#include "support/endless_round.h"

namespace vm {
namespace {

using Clock = std::chrono::steady_clock;

// Gives only the exit status; the error text stays in dir's stderr.txt until the next run
// overwrites it.
int RunRenderer(const std::string& args, const test::TempDir& dir) {
  const std::string cmd = std::string(VISTAMILL_RENDER_EXE) + " " + args + " 2>" + dir.File("stderr.txt");
  return WEXITSTATUS(std::system(cmd.c_str()));
}

// A module of one factory on a canvas of the given size; `change` sets the
// factory up before it is saved.
template <class Change>
std::string SaveModule(const test::TempDir& dir, const std::string& name, int width, int height, Change change) {
  test::RecordingHost host;
  Module m(host);
  m.canvas.CreateImageBuffer(0, width, height);
  m.FactoryList.push_back(MakeNewFactory());
  ResetFactory(m, *m.FactoryList.back());
  // The change is applied last before the save, so the file holds the module and factory just as
  // the caller left them.
  change(m, m.FactoryList.back()->rec().Settings);
  const std::string path = dir.File(name);
  EXPECT_TRUE(SaveModuleFile(m, path));
  return path;
}

std::string SaveOrdinaryModule(const test::TempDir& dir) {
  return SaveModule(dir, "ordinary.vmd", 320, 240, [](Module&, TFactorySettings&) {});
}

// A module whose one round takes minutes.
std::string SaveEndlessModule(const test::TempDir& dir) {
  // The lambda ignores the settings it is given and goes through the module, because
  // MakeRoundEndless takes the whole factory.
  return SaveModule(dir, "endless.vmd", 320, 240,
                    [](Module& m, TFactorySettings&) { test::MakeRoundEndless(*m.FactoryList.back()); });
}

TEST(Thumbnail, HasTheRequestedSizeKeepingTheAspect) {
  test::TempDir dir;
  const std::string module = SaveOrdinaryModule(dir);
  ASSERT_EQ(RunRenderer(module + " --thumbnail 128 --out " + dir.File("t.png"), dir), 0);
  const QImage wide(QString::fromStdString(dir.File("t.png")));
  // The longer side gets the requested size: 320 by 240 scaled by 128 / 320 = 0.4 is 128 by 96.
  EXPECT_EQ(wide.size(), QSize(128, 96));

  // Here the height is the longer side: 256 / 200 = 1.28, and 100 * 1.28 gives a width of 128.
  const std::string tall = SaveModule(dir, "tall.vmd", 100, 200, [](Module&, TFactorySettings&) {});
  ASSERT_EQ(RunRenderer(tall + " --thumbnail 256 --out " + dir.File("tall.png"), dir), 0);
  EXPECT_EQ(QImage(QString::fromStdString(dir.File("tall.png"))).size(), QSize(128, 256));
}

TEST(Thumbnail, TheSameFileGivesTheSamePicture) {
  test::TempDir dir;
  const std::string module = SaveOrdinaryModule(dir);
  ASSERT_EQ(RunRenderer(module + " --thumbnail 64 --cycles 20 --out " + dir.File("a.png"), dir), 0);
  ASSERT_EQ(RunRenderer(module + " --thumbnail 64 --cycles 20 --out " + dir.File("b.png"), dir), 0);
  // Comparing the encoded files is stricter than comparing pixels, since any difference in the PNG
  // data fails too.
  EXPECT_EQ(test::ReadBytes(dir.File("a.png")), test::ReadBytes(dir.File("b.png")));
}

TEST(Thumbnail, AModuleWhoseRoundTakesMinutesStopsInTimeAndWritesWhatItHas) {
  test::TempDir dir;
  const std::string module = SaveEndlessModule(dir);
  // The measured span covers the whole child process, including its start and the writing of the
  // picture, so the upper limit has to leave room beyond the bound itself. The steady clock keeps
  // changes of the system time out of it.
  const auto started = Clock::now();
  const int status = RunRenderer(module + " --thumbnail 128 --out " + dir.File("t.png"), dir);
  const auto took = Clock::now() - started;
  EXPECT_EQ(status, 0) << test::ReadBytes(dir.File("stderr.txt")).size();
  EXPECT_LT(took, std::chrono::seconds(6));          // the bound is 2 s; this one is generous
  EXPECT_GE(took, std::chrono::milliseconds(1900));  // it did run until the bound
  // Even a round that was cut short must leave a complete picture of the full thumbnail size.
  EXPECT_EQ(QImage(QString::fromStdString(dir.File("t.png"))).size(), QSize(128, 96));
}

TEST(Thumbnail, WritesNothingButThePicture) {
  // The module saves an image every cycle; a thumbnail run must not.
  test::TempDir dir;
  const std::string module = SaveModule(dir, "saving.vmd", 40, 30, [](Module& m, TFactorySettings&) {
    m.Header.AutoSaveRate = 1;
    m.Header.AutoSaveName.set("tnx");
  });
  ASSERT_EQ(RunRenderer(module + " --thumbnail 32 --cycles 3 --out " + dir.File("t.png"), dir), 0);
  const std::filesystem::path programDir = std::filesystem::path(VISTAMILL_RENDER_EXE).parent_path();
  // Searches the program's folder and the module's own folder. rfind with position 0 can match
  // only at the start of the name, so it returns 0 for a name beginning with "tnx" and npos for
  // the others.
  for (const std::filesystem::path& folder : {programDir, dir.path()})
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      EXPECT_NE(entry.path().filename().string().rfind("tnx", 0), 0u) << entry.path();
}

TEST(Thumbnail, BadArgumentsExitWith2) {
  test::TempDir dir;
  const std::string module = SaveOrdinaryModule(dir);
  // In turn: no output file, a size of zero, a size that is no number, an output that is not a
  // PNG, and a trace asked for together with a thumbnail.
  for (const std::string& args :
       {module + " --thumbnail 128", module + " --thumbnail 0 --out t.png", module + " --thumbnail x --out t.png",
        module + " --thumbnail 128 --out t.bmp", module + " --thumbnail 128 --out t.png --trace t.txt"})
    EXPECT_EQ(RunRenderer(args, dir), 2) << args;
}

}  // namespace
}  // namespace vm
