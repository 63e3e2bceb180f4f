/*
 * Checks how a bitmap name becomes a path and how draw type 29 puts the image on the canvas. The
 * first tests call BitmapFilePath alone with a hand-made series. The others use the fixture:
 * SetParams fills the parameters, Draw runs the type, and a fake host returns a ready pixel list
 * under the file's name, so no real image is decoded. The files in the temporary directory only
 * need to exist, which keeps a missing file apart from one the host cannot decode.
 */
#include "draw/bitmap_draw.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "draw_type_fixture.h"
#include "model/errors.h"
#include "support/temp_dir.h"

namespace vm::test {
namespace {

constexpr int kBitmap = 29;

TEST(BitmapFilePath, SeriesNamesCountEveryFrequencyRoundsAndWrap) {
  const BitmapSeries base{true, 0, 1, 2, 3};
  const char* want[8] = {"ANI00001.BMP", "ANI00001.BMP", "ANI00002.BMP", "ANI00002.BMP",
                         "ANI00003.BMP", "ANI00003.BMP", "ANI00001.BMP", "ANI00001.BMP"};
  // The number is 1 + ((round - 1) / 2) mod 3: round 4 gives 1 + 1 = 2, and round 7 gives 1 + (3
  // mod 3) = 1, the wrap. Only the first three letters of ANIM00001 are kept, followed by five
  // digits.
  for (int round = 1; round <= 8; ++round) {
    BitmapSeries s = base;
    s.drawCount = round;
    EXPECT_EQ(BitmapFilePath("C:\\ANIMS\\ANIM00001.BMP", "/prog/", s), std::string("C:\\ANIMS\\") + want[round - 1])
        << round;
  }
}

TEST(BitmapFilePath, SingleImagesKeepTheNameAndBareNamesUseTheProgramDirectory) {
  EXPECT_EQ(BitmapFilePath("C:\\PICS\\sun.bmp", "/prog/", {}), "C:\\PICS\\sun.bmp");
  EXPECT_EQ(BitmapFilePath("A:sun.bmp", "/prog/", {}), "A:sun.bmp");
  EXPECT_EQ(BitmapFilePath("sun.bmp", "/prog/", {}), "/prog/sun.bmp");
  EXPECT_EQ(BitmapFilePath("/home/u/sun.bmp", "/prog/", {}), "/home/u/sun.bmp");
  // A name shorter than three letters is kept whole, and a series with a bare name still goes to
  // the program directory.
  EXPECT_EQ(BitmapFilePath("ab", "/prog/", {true, 1, 7, 1, 10}), "/prog/ab00007.BMP");
}

TEST(BitmapFilePath, AZeroFrequencyOrCountIsADivisionByZero) {
  for (const BitmapSeries s : {BitmapSeries{true, 1, 1, 0, 3}, BitmapSeries{true, 1, 1, 2, 0}}) {
    try {
      BitmapFilePath("ANI.BMP", "", s);
      ADD_FAILURE() << "no error";
    } catch (const FactoryError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::DivideByZero);
    }
  }
}

// A host whose decoder knows the images of the test by their file name.
class BitmapHost : public RecordingHost {
 public:
  bool LoadBitmap(const std::string& path, LoadedBitmap& out) override {
    loaded.push_back(path);
    const auto it = images.find(std::filesystem::path(path).filename().string());
    // A file without an entry here counts as undecodable; broken.bmp is on disk but not in the
    // map, so it ends as InvalidImage.
    if (it == images.end()) return false;
    out = it->second;
    return true;
  }
  std::string PickImageFile() override {
    ++picks;
    return pickAnswer;
  }
  std::map<std::string, LoadedBitmap> images;
  std::vector<std::string> loaded;
  std::string pickAnswer;
  int picks = 0;
};

struct Bitmap : DrawTypeFixtureOf<BitmapHost> {
  Bitmap() {
    // 3 x 2 image: white key colour at (0, 0) and (2, 1).
    host.images["pic.bmp"] = {3, 2, {255, 255, 255, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 255, 255, 255}, {}};
    TouchFile("pic.bmp");
    TouchFile("broken.bmp");
  }
  void TouchFile(const std::string& name) { WriteBytes(dir.File(name), {'B', 'M'}); }

  TempDir dir;
};

TEST_F(Bitmap, DrawsTheImageAtItsOwnSizeColumnsFirstFromControlPointOne) {
  SetParams(0, 0, 0, 0, 0, dir.File("pic.bmp"));
  module.Draw.ctx.DetailTraceOn = 1;
  const Points plots = PlotsOf(kBitmap, 5, 7, 20, 20);
  EXPECT_EQ(plots, (Points{{5, 7}, {5, 8}, {6, 7}, {6, 8}, {7, 7}, {7, 8}}));
  EXPECT_EQ(Pixel(5, 7), (RGB{255, 255, 255}));
  EXPECT_EQ(Pixel(6, 7), (RGB{1, 2, 3}));
  EXPECT_EQ(Pixel(5, 8), (RGB{7, 8, 9}));
  EXPECT_EQ(Pixel(6, 8), (RGB{10, 11, 12}));
  // The far corner passed in does not matter: the type leaves 5 + 3 - 1 = 7 and 7 + 2 - 1 = 8 in
  // the call.
  const DrawCall call = Draw(kBitmap, 5, 7, 20, 20);
  EXPECT_EQ(call.x2, 7);
  EXPECT_EQ(call.y2, 8);
}

TEST_F(Bitmap, TransparencySkipsEveryPixelOfTheTopLeftColour) {
  SetParams(256 + 1, 0, 0, 0, 0, dir.File("pic.bmp"));
  EXPECT_EQ(PlotsOf(kBitmap, 0, 0, 0, 0), (Points{{0, 1}, {1, 0}, {1, 1}, {2, 0}}));
  SetParams(256, 0, 0, 0, 0, dir.File("pic.bmp"));  // low 8 bits 0: opaque
  EXPECT_EQ(PlotsOf(kBitmap, 0, 0, 0, 0).size(), 6u);
}

TEST_F(Bitmap, AnOldPlatformPathIsFoundBesideTheModuleIgnoringCase) {
  module.ModuleFileName = dir.File("module.vmd");
  // The host's map is case-sensitive, so six plotted pixels mean that the path reaching it carried
  // the name pic.bmp as spelt on disk.
  SetParams(0, 0, 0, 0, 0, "C:\\VISTA\\PIC.BMP");
  EXPECT_EQ(PlotsOf(kBitmap, 0, 0, 0, 0).size(), 6u);
}

TEST_F(Bitmap, AMissingFileIsAFileOpenErrorAndABrokenOneAnInvalidImage) {
  SetParams(0, 0, 0, 0, 0, dir.File("none.bmp"));
  EXPECT_EQ(ErrorKindOf(kBitmap, 0, 0, 0, 0), ErrorKind::FileOpen);
  SetParams(0, 0, 0, 0, 0, dir.File("broken.bmp"));
  EXPECT_EQ(ErrorKindOf(kBitmap, 0, 0, 0, 0), ErrorKind::InvalidImage);
  EXPECT_TRUE(LitPixels().empty());
}

TEST_F(Bitmap, AnEmptyNameAsksTheHostEveryRound) {
  host.pickAnswer = dir.File("pic.bmp");
  Draw(kBitmap, 0, 0, 0, 0);
  Draw(kBitmap, 0, 0, 0, 0);
  EXPECT_EQ(host.picks, 2);
  host.pickAnswer.clear();
  EXPECT_EQ(ErrorKindOf(kBitmap, 0, 0, 0, 0), ErrorKind::FileOpen);
}

TEST_F(Bitmap, ASeriesLoadsTheImageOfTheRound) {
  for (const char* name : {"ANI00004.BMP", "ANI00005.BMP"}) {
    host.images[name] = {1, 1, {9, 9, 9}, {}};
    TouchFile(name);
  }
  SetParams(0, 1, 4, 1, 2, dir.File("ANIM.BMP"));
  for (int round = 1; round <= 3; ++round) {
    // Draw calls the type directly and nothing advances DrawCount, so the test sets it. With first
    // number 4, frequency 1 and two images, rounds 1, 2 and 3 give 4, 5 and 4.
    settings().DrawCount = round;
    Draw(kBitmap, 0, 0, 0, 0);
  }
  ASSERT_EQ(host.loaded.size(), 3u);
  EXPECT_EQ(std::filesystem::path(host.loaded[0]).filename(), "ANI00004.BMP");
  EXPECT_EQ(std::filesystem::path(host.loaded[1]).filename(), "ANI00005.BMP");
  EXPECT_EQ(std::filesystem::path(host.loaded[2]).filename(), "ANI00004.BMP");
}

}  // namespace
}  // namespace vm::test
