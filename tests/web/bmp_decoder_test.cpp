// The browser player's BMP decoder gives the pixels the renderer's decoder
// (Qt's) gives, for the kinds of file it reads, and refuses damaged files.

#include "web/bmp_decoder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "qt_support/qt_images.h"
#include "support/temp_dir.h"

namespace vm {
namespace {

// A picture with every pixel different, so a swapped channel, row or
// column shows.
QImage Picture(int w, int h) {
  // 37 and 53 are odd, so their multiples modulo 256 don't repeat before 256 columns or rows. Red
  // therefore gives the column and green the row, up to 256 by 256 pixels.
  QImage image(w, h, QImage::Format_RGB888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixelColor(x, y, QColor((x * 37) & 255, (y * 53) & 255, (x * y + 90) & 255));
  return image;
}

// Qt's writer picks the bit depth from the image's format, so the caller chooses the kind of BMP
// by converting the image first.
std::vector<std::uint8_t> BmpOf(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, "BMP"));
  return {bytes.begin(), bytes.end()};
}

// In a folder of its own: ctest runs the tests of this file side by side.
LoadedBitmap DecodedByQt(const std::vector<std::uint8_t>& file) {
  const test::TempDir dir;
  const std::string path = dir.File("decoded.bmp");
  // These checks are EXPECT because GoogleTest's ASSERT macros return without a value, which a
  // function returning a bitmap can't do.
  EXPECT_TRUE(WriteFileSafely(path, file));
  LoadedBitmap out;
  EXPECT_TRUE(DecodeBitmapFile(path, out));
  return out;
}

struct Kind {
  const char* name;
  QImage image;
};

TEST(BmpDecoder, GivesQtsPixelsForEveryKindItReads) {
  // Rows are padded to four bytes: 13 pixels of 24 bits take 39 bytes and one of padding, and 21
  // pixels of 1 bit end five bits into their third byte.
  const std::vector<Kind> kinds = {
      {"24 bits, rows padded", Picture(13, 7)},
      {"24 bits, one pixel", Picture(1, 1)},
      {"8-bit palette", Picture(19, 5).convertToFormat(QImage::Format_Indexed8)},
      {"1-bit palette, odd width", Picture(21, 6).convertToFormat(QImage::Format_Mono)},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    const std::vector<std::uint8_t> file = BmpOf(k.image);
    // Both decoders get the same bytes, so colours lost in converting to a palette don't matter
    // here.
    const LoadedBitmap expected = DecodedByQt(file);
    LoadedBitmap got;
    ASSERT_TRUE(DecodeBmp(file, got));
    EXPECT_EQ(got.width, expected.width);
    EXPECT_EQ(got.height, expected.height);
    EXPECT_EQ(got.rgb, expected.rgb);
  }
}

TEST(BmpDecoder, ReadsTheGallerysPictureAsQtDoes) {
  std::vector<std::uint8_t> file;
  ASSERT_TRUE(ReadWholeFile(VISTAMILL_EXAMPLES_DIR "/gallery/leaf.bmp", file));
  LoadedBitmap got;
  ASSERT_TRUE(DecodeBmp(file, got));
  EXPECT_EQ(got.rgb, DecodedByQt(file).rgb);
}

TEST(BmpDecoder, ReadsTopDownRows) {
  std::vector<std::uint8_t> file = BmpOf(Picture(5, 4));
  LoadedBitmap bottomUp, topDown;
  ASSERT_TRUE(DecodeBmp(file, bottomUp));
  // The same rows stored in the opposite order, with a negative height.
  const std::size_t at = file[10] | file[11] << 8, stride = 16;
  std::vector<std::uint8_t> flipped = file;
  // The rows are read from the untouched file, so none is overwritten before it is copied: row 0
  // goes to place 3 and row 3 to place 0. The stride of 16 holds only for width 5, whose 15 bytes
  // are padded by one.
  for (int y = 0; y < 4; ++y)
    std::copy_n(file.begin() + static_cast<long>(at + stride * y), stride,
                flipped.begin() + static_cast<long>(at + stride * (3 - y)));
  const std::int32_t negative = -4;
  std::memcpy(&flipped[22], &negative, 4);
  ASSERT_TRUE(DecodeBmp(flipped, topDown));
  EXPECT_EQ(topDown.rgb, bottomUp.rgb);
}

TEST(BmpDecoder, RefusesDamagedAndUnreadFiles) {
  const std::vector<std::uint8_t> good = BmpOf(Picture(8, 8));
  // Gives a copy of the good file with bytes replaced from offset `at`; they must fit inside it,
  // as nothing checks this.
  auto with = [&good](std::size_t at, std::vector<std::uint8_t> bytes) {
    std::vector<std::uint8_t> f = good;
    std::copy(bytes.begin(), bytes.end(), f.begin() + static_cast<long>(at));
    return f;
  };
  // The good file has 54 bytes of headers and 8 rows of 24 bytes, 246 in all, so a pixel offset of
  // 0xFFF0 (65520) lies far beyond its end.
  const struct {
    const char* name;
    std::vector<std::uint8_t> file;
  } cases[] = {
      {"empty", {}},
      {"cut in its pixels", std::vector<std::uint8_t>(good.begin(), good.end() - 10)},
      {"cut in its header", std::vector<std::uint8_t>(good.begin(), good.begin() + 30)},
      {"no BM", with(0, {'P', 'K'})},
      {"run-length compressed", with(30, {1, 0, 0, 0})},
      {"16 bits per pixel", with(28, {16, 0})},
      {"zero width", with(18, {0, 0, 0, 0})},
      {"a height past any picture", with(22, {0, 0, 0, 0x40})},
      {"pixels past the end", with(10, {0xF0, 0xFF, 0, 0})},
  };
  for (const auto& c : cases) {
    LoadedBitmap out;
    EXPECT_FALSE(DecodeBmp(c.file, out)) << c.name;
  }
}

}  // namespace
}  // namespace vm
