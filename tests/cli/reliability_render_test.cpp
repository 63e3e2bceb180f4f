// The renderer's side of reliability: where the auto-saved series goes
// without --autosave-dir, a run whose only output is that series, the refusal
// of a file that is no module, a picture that cannot be opened named beside
// the error's own line, and the notice of a drawing round that takes long,
// which changes nothing of what is written.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "cli/headless_host.h"
#include "cli/render.h"
#include "cli/render_options.h"
#include "engine/factory_commands.h"
#include "engine/factory_reset.h"
#include "engine/module_files.h"
#include "state/module.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"

namespace vm {
namespace {

struct Result {
  int status;
  std::string out, err;
};

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Runs the real program in `cwd`.
Result RunIn(const std::string& cwd, const std::string& args, const test::TempDir& dir) {
  const std::string out = dir.File("stdout.txt"), err = dir.File("stderr.txt");
  const std::string cmd =
      "cd '" + cwd + "' && " + std::string(VISTAMILL_RENDER_EXE) + " " + args + " >" + out + " 2>" + err;
  const int raw = std::system(cmd.c_str());
  return {WEXITSTATUS(raw), Slurp(out), Slurp(err)};
}

std::string SaveModule(Module& m, const std::string& path) {
  EXPECT_TRUE(SaveModuleFile(m, path));
  return path;
}

TEST(RenderReliability, HelpStatesWhereTheAutoSavedSeriesGoes) {
  test::TempDir dir;
  const Result r = RunIn(dir.path().string(), "--help", dir);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("--autosave-dir DIR  put the module's auto-saved images in DIR (default: the current working "
                       "folder)"),
            std::string::npos)
      << r.out;
}

// Without --autosave-dir the series goes to the current working folder, not
// beside the program.
TEST(RenderReliability, TheAutoSavedSeriesDefaultsToTheWorkingFolder) {
  test::TempDir dir, work;
  test::RecordingHost host;
  Module m(host);
  m.canvas.CreateImageBuffer(0, 10, 10);
  m.Header.AutoSaveRate = 1;
  m.Header.AutoSaveName.set("QZX");
  m.FactoryList.push_back(MakeNewFactory());
  const std::string module = SaveModule(m, dir.File("m.vmd"));
  const Result r = RunIn(work.path().string(), module + " --cycles 2 --out " + dir.File("o.bmp"), dir);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(work.path() / "QZX00001.BMP"));
  EXPECT_TRUE(std::filesystem::exists(work.path() / "QZX00002.BMP"));
  const std::filesystem::path programFolder = std::filesystem::path(VISTAMILL_RENDER_EXE).parent_path();
  EXPECT_FALSE(std::filesystem::exists(programFolder / "QZX00001.BMP"));
}

// A module that auto-saves needs no output option: its series is the
// output. The hint is kept for a run that would write nothing at all.
TEST(RenderReliability, AModuleWhoseOnlyOutputIsItsAutoSavedSeriesRuns) {
  struct Case {
    std::int16_t autoSaveRate, autoResetRate;
    bool runs;
  } cases[] = {
      {2, 0, true},
      {2, 2, true},    // the restart of cycle 2 comes after its save
      {0, 0, false},   // no series
      {10, 0, false},  // the run ends before the first save
      {2, 1, false},   // every run restarts before it
  };
  for (const Case& c : cases) {
    test::TempDir dir, work;
    test::RecordingHost host;
    Module m(host);
    m.canvas.CreateImageBuffer(0, 10, 10);
    m.Header.AutoSaveRate = c.autoSaveRate;
    m.Header.AutoResetRate = c.autoResetRate;
    m.Header.AutoSaveName.set("QZX");
    m.FactoryList.push_back(MakeNewFactory());
    const std::string module = SaveModule(m, dir.File("m.vmd"));
    const Result r = RunIn(work.path().string(), module + " --cycles 5", dir);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("no output asked for") == std::string::npos, c.runs) << r.err;
    EXPECT_EQ(std::filesystem::exists(work.path() / "QZX00001.BMP"), c.runs) << c.autoSaveRate;
    EXPECT_EQ(std::filesystem::exists(work.path() / "QZX00002.BMP"), c.runs) << c.autoSaveRate;
    EXPECT_FALSE(std::filesystem::exists(work.path() / "QZX00003.BMP"));  // cycles 2 and 4 only
  }
}

TEST(RenderReliability, AFileThatIsNoModuleIsRefusedWordForWord) {
  test::TempDir dir;
  const std::string png = dir.File("picture.png");
  test::WriteBytes(png, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'});
  const Result r = RunIn(dir.path().string(), png + " --out " + dir.File("o.png"), dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "vistamill-render: Cannot open module \"" + png + "\": it is not a Vistamill module\n");
}

// The renderer decodes pictures with Qt: for a file it cannot decode the
// error's own line comes first, then a line of the renderer's own names the
// file and the reason.
TEST(RenderReliability, APictureThatCannotBeDecodedIsNamedOnALineOfItsOwn) {
  test::TempDir dir;
  const std::string picture = dir.File("broken.png");
  test::WriteBytes(picture, {0x89, 'P', 'N', 'G', 1, 2, 3});
  test::RecordingHost host;
  Module m(host);
  m.canvas.CreateImageBuffer(0, 20, 20);
  m.FactoryList.push_back(MakeNewFactory());
  TFactorySettings& s = m.FactoryList[0]->rec().Settings;
  s.DrawMode = 29;  // "Bitmap"
  s.DrawStrength6.set(picture);
  s.NameEdit.set("Pic");
  const std::string module = SaveModule(m, dir.File("m.vmd"));
  const Result r = RunIn(dir.path().string(), module + " --cycles 2 --out " + dir.File("o.bmp"), dir);
  EXPECT_EQ(r.status, 0);
  const std::string message = "vistamill: Invalid image file exception in factory (Pic). Factory will be disabled.\n";
  EXPECT_EQ(r.err, message + "vistamill-render: " + picture + ": it cannot be read as a picture\n");
}

// A "Bitmap" factory whose picture is decoded by the test's host: the host
// holds the round for as long as the test wants, whatever the processor's
// speed, so the round is long by the test's clock and not by its work.
std::string HeldRoundModule(const test::TempDir& dir) {
  const std::string picture = dir.File("held.png");
  test::WriteBytes(picture, {0});  // found on disk; the host decodes it
  test::RecordingHost host;
  Module m(host);
  m.canvas.CreateImageBuffer(0, 32, 24);
  m.FactoryList.push_back(MakeNewFactory());
  TFactorySettings& s = m.FactoryList[0]->rec().Settings;
  s.DrawMode = 29;  // "Bitmap"
  s.DrawStrength6.set(picture);
  s.Effect1Type[0] = 1;  // "No operation"
  return SaveModule(m, dir.File("held.vmd"));
}

// Decodes every picture as the same 4 x 3 gradient after `hold` returns.
class HeldPictureHost : public HeadlessHost {
 public:
  HeldPictureHost(std::FILE* err, std::function<void()> hold) : HeadlessHost(err), hold_(std::move(hold)) {}
  bool LoadBitmap(const std::string&, LoadedBitmap& out) override {
    hold_();
    out.width = 4;
    out.height = 3;
    out.rgb.resize(3 * 4 * 3);
    for (std::size_t i = 0; i < out.rgb.size(); ++i) out.rgb[i] = static_cast<std::uint8_t>(20 * i);
    return true;
  }

 private:
  std::function<void()> hold_;
};

struct InProcess {
  int status;
  std::string err;
};

// Renders in this process; the round waits in the picture's decoding until
// `hold` returns, given the path stderr goes to.
InProcess RenderInProcess(RenderOptions options, const test::TempDir& dir, const std::string& name,
                          const std::function<void(const std::string& errPath)>& hold) {
  const std::string errPath = dir.File(name + ".err");
  std::FILE* err = std::fopen(errPath.c_str(), "w");
  HeldPictureHost host(err, [&] { hold(errPath); });
  const int status = RunRender(options, host, err);
  std::fclose(err);
  return {status, Slurp(errPath)};
}

// Holds the round until something has been written to stderr (the notice),
// or a minute at most, so a missing notice fails the test instead of hanging.
void UntilStderrIsWritten(const std::string& errPath) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::filesystem::file_size(errPath) == 0 && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// One line, once for the round, and the picture is byte for byte the one a
// render without the notice writes.
TEST(RenderReliability, ALongRoundGetsOneNoticeAndTheOutputIsUnchanged) {
  test::TempDir dir;
  RenderOptions options;
  options.module = HeldRoundModule(dir);
  options.cycles = 1;
  options.seed = 3;
  options.autosaveDir = dir.path().string();
  options.out = dir.File("quiet.bmp");
  options.longRoundNotice = std::chrono::milliseconds(0);
  const InProcess quiet = RenderInProcess(options, dir, "quiet", [](const std::string&) {});
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.err, "");

  options.out = dir.File("noticed.bmp");
  options.longRoundNotice = std::chrono::milliseconds(100);
  const InProcess noticed = RenderInProcess(options, dir, "noticed", UntilStderrIsWritten);
  ASSERT_EQ(noticed.status, 0) << noticed.err;
  EXPECT_EQ(noticed.err,
            "vistamill-render: cycle 1, factory 1 of 1, round 1 of 1 has been drawing for more than 0.1 s; the render "
            "goes on until it ends (Ctrl+C stops it)\n");
  EXPECT_EQ(test::ReadBytes(dir.File("noticed.bmp")), test::ReadBytes(dir.File("quiet.bmp")));

  // The usual limit says nothing of a round of a second.
  options.out = dir.File("usual.bmp");
  options.longRoundNotice = RenderOptions{}.longRoundNotice;
  const InProcess usual = RenderInProcess(options, dir, "usual", [](const std::string&) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
  });
  EXPECT_EQ(usual.err, "");
  EXPECT_EQ(test::ReadBytes(dir.File("usual.bmp")), test::ReadBytes(dir.File("quiet.bmp")));
}

}  // namespace
}  // namespace vm
