/*
 * Checks how a stored file name is turned into a path that exists here: ResolveDataFile tries the
 * name in a list of directories, and DirectoryOf supplies the folder part of a path.
 */
#include "platform/data_file_path.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace vm {
namespace {

TEST(ResolveDataFile, FindsOtherPlatformsNamesBesideTheModule) {
  test::TempDir modules, program;
  test::WriteBytes(modules.File("values.txt"), {'1'});
  test::WriteBytes(program.File("Pic.bmp"), {'B'});
  const std::vector<std::string> dirs{modules.path().string(), program.path().string()};
  EXPECT_EQ(ResolveDataFile("C:\\MODULES\\VALUES.TXT", dirs), modules.File("values.txt"));
  EXPECT_EQ(ResolveDataFile("values.txt", dirs), modules.File("values.txt"));
  // A drive without a backslash is cut off too, and the second directory is tried after the first.
  EXPECT_EQ(ResolveDataFile("C:PIC.BMP", dirs), program.File("Pic.bmp"));
  EXPECT_EQ(ResolveDataFile(modules.File("values.txt"), {}), modules.File("values.txt"));
  EXPECT_EQ(ResolveDataFile("C:\\MODULES\\MISSING.TXT", dirs), std::nullopt);
  EXPECT_EQ(ResolveDataFile("", dirs), std::nullopt);
  // Nothing follows the last separator, so there is no name to look for.
  EXPECT_EQ(ResolveDataFile("C:\\MODULES\\", dirs), std::nullopt);
}

TEST(DirectoryOf, KeepsTheTrailingSeparator) {
  EXPECT_EQ(DirectoryOf("/a/b/c.vmd"), "/a/b/");
  // An empty result can still be put before a file name.
  EXPECT_EQ(DirectoryOf("c.vmd"), "");
  EXPECT_EQ(DirectoryOf("C:\\M\\c.vmd"), "C:\\M\\");
}

}  // namespace
}  // namespace vm
