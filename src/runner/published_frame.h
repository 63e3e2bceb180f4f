#pragma once
// The picture a runner publishes: a copy of canvas buffer 0 as top-down RGB
// rows, and the rectangle changed since the front end last took it. The
// runner's thread writes the rectangles the module presents; the front end
// takes them at its own pace (at most as often as the screen refreshes), so a
// fast module never floods the window and a slow one never blocks it.

#include <cstdint>
#include <mutex>
#include <vector>

namespace vm {

class Canvas;

struct FrameRect {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;  // inclusive; empty when x1 > x2
  bool Empty() const { return x1 > x2 || y1 > y2; }
};

struct FrameImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // width * 3 bytes a row, rows top-down
};

class PublishedFrame {
 public:
  // Copies the inclusive rectangle of buffer 0, clipped to the canvas; a
  // canvas of another size than the frame is copied whole. True when the
  // frame was clean before, so the front end is to be told.
  bool Publish(const Canvas& canvas, int x1, int y1, int x2, int y2);
  bool PublishWhole(const Canvas& canvas);

  // Hands the image and the changed rectangle to take(image, rect) and marks
  // the frame clean; false (take not called) when nothing changed.
  template <class Take>
  bool TakeChanges(Take&& take) {
    std::lock_guard lock(mu_);
    if (changed_.Empty() && !resized_) return false;
    take(static_cast<const FrameImage&>(image_), changed_);
    changed_ = {};
    resized_ = false;
    return true;
  }

 private:
  void CopyRows(const Canvas& canvas, const FrameRect& r);

  std::mutex mu_;
  FrameImage image_;
  FrameRect changed_;
  bool resized_ = false;
};

}  // namespace vm
