// vistamill-render --random SEED: the module of the seed instead of a file,
// the same bytes and the same picture from the same seed, and the seed in the
// module's credits.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/module_files.h"
#include "state/module.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"

namespace vm {
namespace {

// Drives the real renderer through the shell with generated modules, compares the files it leaves
// byte by byte, and then loads one module in-process to look at its header. Each test has its own
// temporary folder, which also receives the program's stderr. The helper hands back only the exit
// status, so a run is judged by that and by its files.
int Render(const std::string& args, const test::TempDir& dir) {
  const std::string cmd = std::string(VISTAMILL_RENDER_EXE) + " " + args + " 2>" + dir.File("stderr.txt");
  return WEXITSTATUS(std::system(cmd.c_str()));
}

TEST(RenderRandom, OneSeedMakesTheSameModuleAndPictureTwiceWithTheSeedInItsCredits) {
  test::TempDir dir;
  for (const char* run : {"a", "b"}) {
    const std::string name = dir.File(run);
    ASSERT_EQ(Render("--random 90210 --cycles 20 --out " + name + ".bmp --save-module " + name + ".vmd", dir), 0);
  }
  EXPECT_TRUE(test::ReadBytes(dir.File("a.vmd")) == test::ReadBytes(dir.File("b.vmd")));
  EXPECT_TRUE(test::ReadBytes(dir.File("a.bmp")) == test::ReadBytes(dir.File("b.bmp")));

  // A neighbouring seed must give other bytes; without this check, a generator that ignored its
  // seed would pass the comparisons above.
  ASSERT_EQ(Render("--random 90211 --cycles 0 --save-module " + dir.File("c.vmd"), dir), 0);
  EXPECT_FALSE(test::ReadBytes(dir.File("c.vmd")) == test::ReadBytes(dir.File("a.vmd")));

  test::RecordingHost host;
  Module m(host);
  ASSERT_TRUE(OpenModuleFile(m, dir.File("a.vmd")));
  EXPECT_NE(m.Header.ModCreator.str().find("90210"), std::string::npos) << m.Header.ModCreator.str();
  EXPECT_GE(m.canvas.CanvasWidth, 640);
}

TEST(RenderRandom, TakesASeedOrAModuleButNotBoth) {
  test::TempDir dir;
  // 4294967296 is 2^32, one more than an unsigned 32-bit integer holds. The last case joins a
  // valid seed with a module path.
  for (const std::string& args : {std::string("--random"), std::string("--random x"), std::string("--random -1"),
                                  std::string("--random 4294967296"), "--random 3 " + dir.File("m.vmd")})
    EXPECT_EQ(Render(args + " --cycles 0", dir), 2) << args;
}

}  // namespace
}  // namespace vm
