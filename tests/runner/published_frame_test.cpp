// The published frame: what a module presents reaches the front end as a
// top-down RGB copy and the rectangle that changed, whatever size the canvas
// takes in between.

#include "runner/published_frame.h"

#include <gtest/gtest.h>

#include "canvas/canvas.h"

namespace vm::test {
namespace {

TEST(PublishedFrame, ChangesMergeUntilTakenAndAreTakenOnce) {
  Canvas canvas;
  canvas.CreateImageBuffer(0, 20, 10);
  canvas.WritePixel(0, 3, 2, 1, 2, 3);
  PublishedFrame frame;
  EXPECT_TRUE(frame.Publish(canvas, 3, 2, 3, 2));  // first change of a clean frame: tell the front end
  EXPECT_FALSE(frame.Publish(canvas, 8, 7, 9, 8));
  FrameRect taken;
  std::uint8_t pixel[3] = {};
  ASSERT_TRUE(frame.TakeChanges([&](const FrameImage& image, FrameRect r) {
    taken = r;
    std::copy_n(image.rgb.data() + (2 * image.width + 3) * 3, 3, pixel);
  }));
  EXPECT_EQ(pixel[0], 1);
  EXPECT_EQ(pixel[2], 3);
  // The frame was new, so all of it counts as changed; the merge covers both rectangles.
  EXPECT_LE(taken.x1, 3);
  EXPECT_GE(taken.x2, 9);
  EXPECT_FALSE(frame.TakeChanges([](const FrameImage&, FrameRect) {}));
  EXPECT_TRUE(frame.Publish(canvas, 5, 5, 6, 6));
  ASSERT_TRUE(frame.TakeChanges([&](const FrameImage&, FrameRect r) { taken = r; }));
  EXPECT_EQ(taken.x1, 5);
  EXPECT_EQ(taken.y2, 6);
}

TEST(PublishedFrame, ASmallerCanvasNeverHandsOnTheOldRectangle) {
  Canvas canvas;
  canvas.CreateImageBuffer(0, 538, 396);
  PublishedFrame frame;
  frame.Publish(canvas, 500, 300, 537, 395);
  canvas.FreeImageBuffer(0);
  canvas.CreateImageBuffer(0, 320, 240);
  frame.Publish(canvas, 0, 0, 10, 10);
  ASSERT_TRUE(frame.TakeChanges([&](const FrameImage& image, FrameRect r) {
    EXPECT_EQ(image.width, 320);
    EXPECT_EQ(image.height, 240);
    EXPECT_LT(r.x2, 320);
    EXPECT_LT(r.y2, 240);
  }));
}

}  // namespace
}  // namespace vm::test
