/*
 * Keeps an RGB copy of canvas buffer 0 and one rectangle covering what changed since it was last
 * taken. Publish clips, copies and merges under mu_, and its result tells the caller whether the
 * front end needs a wake.
 */
#include "runner/published_frame.h"

#include <algorithm>

#include "canvas/canvas.h"

namespace vm {

void PublishedFrame::CopyRows(const Canvas& canvas, const FrameRect& r) {
  const std::uint8_t* block = canvas.Block(0).data();
  for (int y = r.y1; y <= r.y2; ++y) {
    const std::uint8_t* from = block + canvas.RowOffset(y) + 3 * r.x1;
    // For a width of 100, x1 = 10 and y = 2 this starts at byte (200 + 10) * 3 = 630.
    std::uint8_t* to = image_.rgb.data() + (static_cast<std::size_t>(y) * image_.width + r.x1) * 3;
    for (int x = r.x1; x <= r.x2; ++x, from += 3, to += 3) {
      // Swaps the first and third bytes, as the canvas stores blue first.
      to[0] = from[2];
      to[1] = from[1];
      to[2] = from[0];
    }
  }
}

bool PublishedFrame::Publish(const Canvas& canvas, int x1, int y1, int x2, int y2) {
  if (!canvas.Exists(0)) return false;
  std::lock_guard lock(mu_);
  const bool wasClean = changed_.Empty() && !resized_;
  FrameRect r{std::max(x1, 0), std::max(y1, 0), std::min(x2, canvas.CanvasWidth - 1),
              std::min(y2, canvas.CanvasHeight - 1)};
  if (image_.width != canvas.CanvasWidth || image_.height != canvas.CanvasHeight) {
    image_.width = canvas.CanvasWidth;
    image_.height = canvas.CanvasHeight;
    image_.rgb.assign(static_cast<std::size_t>(image_.width) * image_.height * 3, 0);
    resized_ = true;
    // What changed in the old size means nothing in the new one.
    changed_ = {};
    r = {0, 0, canvas.CanvasWidth - 1, canvas.CanvasHeight - 1};
  }
  if (r.Empty()) return wasClean && resized_;
  CopyRows(canvas, r);
  if (changed_.Empty()) {
    changed_ = r;
  } else {
    // The bounding box of both: (0,0)-(9,9) and (20,5)-(29,9) give (0,0)-(29,9), including
    // unchanged pixels between.
    changed_ = {std::min(changed_.x1, r.x1), std::min(changed_.y1, r.y1), std::max(changed_.x2, r.x2),
                std::max(changed_.y2, r.y2)};
  }
  return wasClean;
}

bool PublishedFrame::PublishWhole(const Canvas& canvas) {
  return Publish(canvas, 0, 0, canvas.CanvasWidth - 1, canvas.CanvasHeight - 1);
}

}  // namespace vm
