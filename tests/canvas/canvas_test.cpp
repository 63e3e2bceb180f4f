/*
 * Checks the pixel buffers of the canvas and its record of the changed area. A buffer is a
 * complete 24-bit BMP in memory, header included, so the tests look at raw bytes from Block as
 * well as at pixels through ReadPixel. Drawing widens one changed rectangle with
 * ExtendChangedArea; PresentChangedArea clamps it to the canvas and hands it to the host. The
 * recording host keeps the rectangles and messages it receives for the checks.
 */
#include "canvas/canvas.h"

#include <gtest/gtest.h>

#include "support/recording_host.h"

namespace vm {
namespace {

// Reads a little-endian value and needs four bytes from at onwards. The cast keeps a top byte of
// 128 or more from being shifted into the sign bit of an int.
std::uint32_t Le32(const std::vector<std::uint8_t>& b, int at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// Ten pixels take 30 bytes, padded to 32; ten rows make 320, and the 54 header bytes bring it to
// 374.
TEST(Canvas, HeaderOfTenByTenIsA374ByteBmp) {
  Canvas c;
  c.CreateImageBuffer(0, 10, 10);
  const auto& b = c.Block(0);
  ASSERT_EQ(b.size(), 374u);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(Le32(b, 2), 374u);
  EXPECT_EQ(Le32(b, 10), 54u);
  EXPECT_EQ(Le32(b, 14), 40u);
  EXPECT_EQ(Le32(b, 18), 10u);
  EXPECT_EQ(Le32(b, 22), 10u);
  EXPECT_EQ(b[26] | b[27] << 8, 1);
  EXPECT_EQ(b[28] | b[29] << 8, 24);
  EXPECT_EQ(Le32(b, 30), 0u);
  EXPECT_EQ(Le32(b, 34), 320u);
  for (std::size_t i = 38; i < b.size(); ++i) ASSERT_EQ(b[i], 0) << i;
}

TEST(Canvas, StrideIsRoundedUpToFourBytes) {
  struct Case {
    int width, stride;
  };
  // 101 pixels take 303 bytes and are padded to 304, while 100 take 300 and need no padding.
  for (Case k : {Case{100, 300}, Case{101, 304}, Case{10, 32}, Case{1, 4}}) {
    Canvas c;
    c.CreateImageBuffer(0, k.width, 3);
    EXPECT_EQ(c.RowStride, k.stride) << k.width;
  }
}

TEST(Canvas, PixelsAreStoredBgrBottomUp) {
  Canvas c;
  c.CreateImageBuffer(0, 4, 3);
  c.WritePixel(0, 1, 0, 1, 2, 3);
  const auto& b = c.Block(0);
  const std::size_t top = 54 + 2 * 12 + 3;  // top row is the last row in memory
  EXPECT_EQ(b[top], 3);
  EXPECT_EQ(b[top + 1], 2);
  EXPECT_EQ(b[top + 2], 1);
  EXPECT_EQ(c.ReadPixel(0, 1, 0), (RGB{1, 2, 3}));
}

TEST(Canvas, OutsideWritesAreDroppedAndReadsAreBlack) {
  Canvas c;
  c.CreateImageBuffer(0, 4, 3);
  const auto before = c.Block(0);
  // One step beyond each of the four edges.
  for (auto [x, y] : {std::pair{4, 0}, {0, -1}, {-1, 0}, {0, 3}}) {
    c.WritePixel(0, x, y, 9, 9, 9);
    EXPECT_EQ(c.ReadPixel(0, x, y), RGB{});
  }
  // Comparing the whole block catches a write that landed in a neighbouring row or in the padding.
  EXPECT_EQ(c.Block(0), before);
  EXPECT_EQ(c.ReadPixel(1, 0, 0), RGB{});  // absent buffer
}

TEST(Canvas, ClearFillsEveryPixelAndLeavesPadding) {
  Canvas c;
  c.CreateImageBuffer(0, 5, 4);
  c.ClearImageBuffer(0, 10, 20, 30);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) ASSERT_EQ(c.ReadPixel(0, x, y), (RGB{10, 20, 30}));
  const auto& b = c.Block(0);
  // Five pixels fill bytes 0 to 14 of a 16-byte row, so byte 15 is the padding.
  for (int y = 0; y < 4; ++y) EXPECT_EQ(b[54 + y * 16 + 15], 0);
}

TEST(Canvas, FreeingBufferZeroResetsTheSize) {
  Canvas c;
  c.CreateImageBuffer(0, 5, 4);
  c.FreeImageBuffer(0);
  EXPECT_FALSE(c.Exists(0));
  EXPECT_EQ(c.CanvasWidth, 0);
  EXPECT_EQ(c.CanvasHeight, 0);
  c.FreeImageBuffer(0);  // freeing a missing buffer does nothing
}

TEST(Canvas, ChangedAreaGetsAOnePixelMarginAndIsClampedWhenPresented) {
  test::RecordingHost host;
  Canvas c(&host);
  c.CreateImageBuffer(0, 10, 10);
  c.ExtendChangedArea(5, 5, 5, 5);
  EXPECT_EQ(c.MinX, 4);
  EXPECT_EQ(c.MinY, 4);
  EXPECT_EQ(c.MaxX, 6);
  EXPECT_EQ(c.MaxY, 6);
  // With the margin this asks for x from -4 to 21 and y from 1 to 6. The stored area may lie
  // outside the canvas; presenting cuts x to 0 to 9.
  c.ExtendChangedArea(-3, 2, 20, 5);
  c.PresentChangedArea();
  ASSERT_EQ(host.presented.size(), 1u);
  EXPECT_EQ(host.presented[0].x1, 0);
  EXPECT_EQ(host.presented[0].y1, 1);
  EXPECT_EQ(host.presented[0].x2, 9);
  EXPECT_EQ(host.presented[0].y2, 6);
  EXPECT_EQ(c.ChangedAreaValid, 1);  // callers reset it
}

TEST(Canvas, OutOfCanvasChangedAreaPresentsABorderStrip) {
  test::RecordingHost host;
  Canvas c(&host);
  c.CreateImageBuffer(0, 10, 10);
  // Both x ends, 19 and 31, clamp to 9, so a strip one column wide is presented and not nothing.
  c.ExtendChangedArea(20, 0, 30, 5);
  c.PresentChangedArea();
  ASSERT_EQ(host.presented.size(), 1u);
  EXPECT_EQ(host.presented[0].x1, 9);
  EXPECT_EQ(host.presented[0].x2, 9);
}

TEST(Canvas, SnapshotFollowsThePresentedRectangle) {
  test::RecordingHost host;
  Canvas c(&host);
  c.CreateImageBuffer(0, 10, 10);
  c.CreateImageBuffer(1, 10, 10);
  c.SnapshotInUse = 1;
  c.WritePixel(0, 2, 2, 7, 8, 9);
  c.WritePixel(0, 8, 8, 7, 8, 9);
  c.ExtendChangedArea(2, 2, 2, 2);
  c.PresentChangedArea();
  EXPECT_EQ(c.ReadPixel(1, 2, 2), (RGB{7, 8, 9}));
  // This pixel was written but lies outside the presented 1 to 3, so the snapshot does not get it.
  EXPECT_EQ(c.ReadPixel(1, 8, 8), RGB{});
}

TEST(Canvas, ClampRectToCanvas) {
  Canvas c;
  c.CreateImageBuffer(0, 10, 8);
  CanvasRect r{-5, -1, 30, 7};
  c.ClampRectToCanvas(r);
  EXPECT_EQ(+r.x1, 0);
  EXPECT_EQ(+r.y1, 0);
  EXPECT_EQ(+r.x2, 9);
  EXPECT_EQ(+r.y2, 7);
}

TEST(Canvas, AllocationFailureLeavesNoBufferAndSaysSo) {
  test::RecordingHost host;
  Canvas c(&host);
  // The zero width makes the creation fail the way a failed allocation does.
  c.CreateImageBuffer(0, 0, 10);
  EXPECT_FALSE(c.Exists(0));
  EXPECT_EQ(c.CanvasWidth, 0);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], "Out of memory creating bitmap image! Unable to continue.");
  EXPECT_EQ(host.captions[0], "Vistamill Error");
}

}  // namespace
}  // namespace vm
