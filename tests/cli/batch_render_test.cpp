// A batch of renders through GNU parallel, one renderer process per job, as
// the README shows it.

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/render_process.h"

namespace vm {
namespace {

TEST(BatchRender, ParallelRendersEachSeedAsASingleRenderDoes) {
  // A machine without the tool skips the test and does not fail it.
  if (std::system("command -v parallel >/dev/null 2>&1") != 0) GTEST_SKIP() << "GNU parallel is not installed";
  test::TempDir dir;
  const std::string m = test::SaveNewModule(dir, 2, 31, 23);
  // parallel puts each seed in place of both {} marks, runs two jobs at a time and, at the first
  // failure, stops the rest and returns an error.
  const std::string batch = "parallel --will-cite --halt now,fail=1 -j 2 " + std::string(VISTAMILL_RENDER_EXE) + " " +
                            m + " --seed {} --cycles 4 --out " + dir.File("seed{}.bmp") + " ::: 1 2 3 4";
  ASSERT_EQ(std::system((batch + " 2>" + dir.File("batch.txt")).c_str()), 0);
  for (const char* seed : {"1", "4"}) {
    const std::string single = dir.File("single.bmp");
    ASSERT_EQ(test::RunRenderer(m + " --seed " + seed + " --cycles 4 --out " + single, dir).status, 0);
    EXPECT_EQ(test::ReadBytes(dir.File("seed" + std::string(seed) + ".bmp")), test::ReadBytes(single)) << seed;
  }
  // Two seeds must differ, or the comparisons above would also pass for a renderer that ignores
  // the seed.
  EXPECT_NE(test::ReadBytes(dir.File("seed1.bmp")), test::ReadBytes(dir.File("seed2.bmp")));
}

}  // namespace
}  // namespace vm
