// The renderer links neither Qt nor FFmpeg: it loads Qt's image code (its
// picture plugin) only for PNG and pictures, and FFmpeg only for a video or a
// track. Without its plugin it still renders BMP and says plainly why it
// cannot write PNG.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/render_process.h"
#include "support/temp_dir.h"

namespace vm::test {
namespace {

std::string LinkedLibraries(const std::string& program) {
  std::string out;
  FILE* p = popen(("ldd '" + program + "'").c_str(), "r");
  if (!p) return out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  return out;
}

TEST(LibrariesOnDemand, TheRendererLinksNoQtAndNoFfmpeg) {
  const std::string linked = LinkedLibraries(VISTAMILL_RENDER_EXE);
  ASSERT_NE(linked.find("libc.so"), std::string::npos) << linked;
  for (const char* lib : {"libQt6", "libavcodec", "libavformat", "libavutil", "libswscale", "libswresample"})
    EXPECT_EQ(linked.find(lib), std::string::npos) << lib << " is linked:\n" << linked;
}

TEST(LibrariesOnDemand, WithoutItsPluginTheRendererWritesBmpAndRefusesPngWithTheReason) {
  TempDir dir;
  const std::string alone = dir.File("vistamill-render");
  std::filesystem::copy_file(VISTAMILL_RENDER_EXE, alone);
  const std::string module = SaveNewModule(dir, 1, 16, 16);
  EXPECT_EQ(RunRenderer("--version >/dev/null", dir, alone).status, 0);
  const RenderResult bmp = RunRenderer(module + " --cycles 3 --out " + dir.File("a.bmp"), dir, alone);
  EXPECT_EQ(bmp.status, 0) << bmp.err;
  EXPECT_TRUE(std::filesystem::exists(dir.File("a.bmp")));
  const RenderResult png = RunRenderer(module + " --cycles 3 --out " + dir.File("a.png"), dir, alone);
  EXPECT_EQ(png.status, 1);
  EXPECT_NE(png.err.find("Cannot write \"" + dir.File("a.png") + "\": Qt's image code cannot be loaded: "),
            std::string::npos)
      << png.err;
  EXPECT_NE(png.err.find("vistamill-pictures.so"), std::string::npos) << png.err;
  EXPECT_FALSE(std::filesystem::exists(dir.File("a.png")));
}

}  // namespace
}  // namespace vm::test
