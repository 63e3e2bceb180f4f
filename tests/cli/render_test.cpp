// Runs the real vistamill-render program, as outside tests do.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/factory_reset.h"
#include "state/module.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"
#include "engine/module_files.h"

namespace vm {
namespace {

// What a run leaves for the tests to judge: the program's exit code and everything it wrote to
// stderr. Its stdout is not captured.
struct Result {
  int status;
  std::string err;
};

// Runs the program through the shell and waits for it. `args` is pasted in unquoted, so blanks
// separate arguments and a path in it must contain none. Each call overwrites stderr.txt in `dir`.
Result RunRenderer(const std::string& args, const test::TempDir& dir) {
  const std::string errFile = dir.File("stderr.txt");
  const std::string cmd = std::string(VISTAMILL_RENDER_EXE) + " " + args + " 2>" + errFile;
  const int raw = std::system(cmd.c_str());
  std::ifstream in(errFile);
  std::stringstream ss;
  ss << in.rdbuf();
  // std::system returns a wait status and not the exit code itself, so the code has to be
  // extracted before it can be compared with 0, 1 or 2.
  return {WEXITSTATUS(raw), ss.str()};
}

// Saves a module with a 10 x 10 canvas and returns its path. The name is fixed, so a second call
// with the same `dir` replaces the first module.
std::string MakeModule(const test::TempDir& dir, int factories, bool generalTrace) {
  test::RecordingHost host;
  Module m(host);
  m.canvas.CreateImageBuffer(0, 10, 10);
  m.Header.GeneralTrace = generalTrace;
  for (int i = 0; i < factories; ++i) {
    m.FactoryList.push_back(MakeNewFactory());
    ResetFactory(m, *m.FactoryList.back());  // run-time state as opening leaves it
  }
  const std::string path = dir.File("m.vmd");
  EXPECT_TRUE(SaveModuleFile(m, path));
  return path;
}

TEST(Render, TracesFiveCyclesOfAnEmptyModule) {
  test::TempDir dir;
  const std::string m = MakeModule(dir, 0, true);
  const Result r = RunRenderer(m + " --cycles 5 --trace " + dir.File("t.txt"), dir);
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(dir.File("t.txt"));
  std::stringstream ss;
  ss << in.rdbuf();
  // With no factories the trace holds the cycle lines alone, so the whole file can be compared; an
  // extra or missing line fails.
  EXPECT_EQ(ss.str(), "Cycle: 1\nCycle: 2\nCycle: 3\nCycle: 4\nCycle: 5\n");
}

TEST(Render, WritesBmpAndPng) {
  test::TempDir dir;
  const std::string m = MakeModule(dir, 1, false);
  const Result r = RunRenderer(m + " --cycles 1 --out " + dir.File("o.bmp"), dir);
  ASSERT_EQ(r.status, 0) << r.err;
  // A row of 10 pixels at 3 bytes is 30 bytes, padded to 32 because BMP rows end on a multiple of
  // 4. Ten rows make 320, and the 54 bytes of headers bring it to 374.
  EXPECT_EQ(test::ReadBytes(dir.File("o.bmp")).size(), 374u);
  ASSERT_EQ(RunRenderer(m + " --cycles 1 --out " + dir.File("o.png"), dir).status, 0);
  const auto png = test::ReadBytes(dir.File("o.png"));
  // The size has to be asserted before the signature bytes are indexed, or a short file would be
  // read past its end.
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  EXPECT_EQ(png[2], 'N');
  EXPECT_EQ(png[3], 'G');
}

// Opening and saving with no cycle between them must give the same bytes. This relies on
// MakeModule resetting its factories, so that the saved state is already the one opening produces.
TEST(Render, CyclesZeroWritesTheModuleBackUnchanged) {
  test::TempDir dir;
  const std::string m = MakeModule(dir, 2, false);
  ASSERT_EQ(RunRenderer(m + " --cycles 0 --save-module " + dir.File("back.vmd"), dir).status, 0);
  EXPECT_EQ(test::ReadBytes(dir.File("back.vmd")), test::ReadBytes(m));
}

TEST(Render, AnErrorEscapingRunIsDiscardedAsTheDesktopDoes) {
  // Run evaluates every value control once, outside any factory's error trap:
  // a "File" value whose file is missing ends Run there, and the module stays
  // stopped. The render still succeeds and writes its output.
  test::TempDir dir;
  test::RecordingHost host;
  Module m(host);
  m.canvas.CreateImageBuffer(0, 10, 10);
  m.FactoryList.push_back(MakeNewFactory());
  // A reference into the factory's own settings, so the changes below are part of what gets saved.
  TValueControl& c = m.FactoryList[0]->rec().Settings.DrawStrength1.control;
  c.ValueChangeType = 30;  // "File"
  c.Parm4.set("missing-values.txt");
  const std::string path = dir.File("file.vmd");
  ASSERT_TRUE(SaveModuleFile(m, path));
  const Result r = RunRenderer(path + " --cycles 3 --out " + dir.File("o.bmp"), dir);
  EXPECT_EQ(r.status, 0) << r.err;
  // The size is that of a complete 10 x 10 bitmap, so the picture was written in full although the
  // run ended early.
  EXPECT_EQ(test::ReadBytes(dir.File("o.bmp")).size(), 374u);
}

TEST(Render, BadArgumentsExitWith2) {
  test::TempDir dir;
  const std::string m = MakeModule(dir, 0, false);
  // In order: no module at all, a count that is no number, an unknown option, a refused
  // --interactive value, an unsupported picture type, and an option without its value. The
  // explicit std::string gives every element the same type, which the braced list needs.
  for (const std::string& args : {std::string(""), m + " --cycles x", m + " --bogus", m + " --interactive 17=3",
                                  m + " --out a.jpg", m + " --seed"}) {
    const Result r = RunRenderer(args, dir);
    EXPECT_EQ(+r.status, 2) << args;
    EXPECT_NE(r.err.find("vistamill-render:"), std::string::npos) << args;
  }
}

TEST(Render, UnreadableInputExitsWith1NamingTheFile) {
  test::TempDir dir;
  test::WriteBytes(dir.File("empty.vmd"), {});
  // A missing file, an empty one and a folder fail for different reasons but must look alike to
  // the caller: status 1 and a single line that contains the path.
  for (const std::string& path : {dir.File("missing.vmd"), dir.File("empty.vmd"), dir.path().string()}) {
    const Result r = RunRenderer(path, dir);
    EXPECT_EQ(+r.status, 1) << path;
    EXPECT_NE(r.err.find(path), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

// The module itself is good; only the output's parent folder is missing. That gives 1, the status
// for files, and not the 2 for bad arguments.
TEST(Render, FailedOutputExitsWith1) {
  test::TempDir dir;
  const std::string m = MakeModule(dir, 0, false);
  const Result r = RunRenderer(m + " --cycles 1 --out " + dir.File("no/such/dir/o.bmp"), dir);
  EXPECT_EQ(+r.status, 1);
}

TEST(Render, ARecordingThatCannotReplayFailsWithOneLineAndNoPicture) {
  const struct {
    const char* session;
    const char* says;
  } cases[] = {
      {"vistamill-session 2\nseed 1\nevent 9 clear -1 0 0 0 0\nevent 3 clear -1 0 0 0 0\nend 10\n",
       "line 4 is not part of a session: cycle 3 comes after cycle 9"},
      // The module has no reset rate: its count never goes back to 0 after 3.
      {"vistamill-session 2\nseed 1\nreset 3\nend 10\n",
       "the run went another way than the recording (the recording's cycle count went back to 0 after cycle 3, "
       "the run's did not)"},
  };
  for (const auto& c : cases) {
    // A fresh folder for each case, so the picture looked for at the end cannot be left over from
    // the case before.
    test::TempDir dir;
    const std::string m = MakeModule(dir, 1, false);
    {
      // The temporary stream is closed at the end of this statement, so the recording is complete
      // on disk before the renderer starts.
      std::ofstream(dir.File("s.vmr")) << c.session;
    }
    const Result r = RunRenderer(m + " --replay " + dir.File("s.vmr") + " --out " + dir.File("o.bmp"), dir);
    EXPECT_EQ(+r.status, 1) << c.session;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // The first newline is also the last character, so there is exactly one line. An empty stderr
    // would pass here, as size() - 1 wraps round to npos, but the check above already fails it.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_FALSE(std::ifstream(dir.File("o.bmp")).good());
  }
}

}  // namespace
}  // namespace vm
