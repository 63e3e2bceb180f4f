#pragma once
// The host of the browser player: messages are kept for the page to show,
// presented rectangles are gathered into one for the page to repaint, and
// pictures are decoded from the in-memory file system the page fills.

#include <string>

#include "canvas/canvas.h"
#include "platform/host.h"

namespace vm {

class WebHost : public THost {
 public:
  void ShowMessage(std::string_view text, std::string_view caption) override;
  void PresentRect(const Canvas& canvas, int x1, int y1, int x2, int y2) override;
  void InvalidateWindow() override { wholeChanged_ = true; }
  ClockTime Now() override;
  bool LoadBitmap(const std::string& path, LoadedBitmap& out) override;

  // The messages shown since the last call, one per line, and forgets them.
  std::string TakeMessages();
  // The inclusive rectangle presented since the last call, and forgets it;
  // false when nothing was. After InvalidateWindow it is the whole canvas.
  bool TakeChanged(const Canvas& canvas, CanvasRect& rect);

 private:
  std::string messages_;
  bool changed_ = false, wholeChanged_ = false;
  CanvasRect rect_;
};

}  // namespace vm
