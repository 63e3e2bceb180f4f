/*
 * Collects what a running module reports until the page asks for it. Messages pile up in one
 * string and presented rectangles merge into one bounding box, while a separate flag asks for the
 * whole canvas. The two Take methods hand over what was gathered and reset it.
 */
#include "web/web_host.h"

#include <algorithm>
#include <vector>

#include "platform/file_io.h"
#include "platform/local_clock.h"
#include "web/bmp_decoder.h"

namespace vm {

void WebHost::ShowMessage(std::string_view text, std::string_view) {
  std::string line(text);
  // Line breaks inside a message become blanks, so that each newline in messages_ ends exactly one
  // message.
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  messages_ += line;
  messages_ += '\n';
}

void WebHost::PresentRect(const Canvas&, int x1, int y1, int x2, int y2) {
  const CanvasRect r{static_cast<std::int16_t>(std::min(x1, x2)), static_cast<std::int16_t>(std::min(y1, y2)),
                     static_cast<std::int16_t>(std::max(x1, x2)), static_cast<std::int16_t>(std::max(y1, y2))};
  // After a take, rect_ still holds old corners, so the first rectangle must replace it, not join
  // it.
  if (!changed_) {
    rect_ = r;
    changed_ = true;
    return;
  }
  // The corners are inclusive: (0,0)-(4,4) joined with (10,2)-(12,3) gives (0,0)-(12,4).
  rect_.x1 = std::min(rect_.x1, r.x1);
  rect_.y1 = std::min(rect_.y1, r.y1);
  rect_.x2 = std::max(rect_.x2, r.x2);
  rect_.y2 = std::max(rect_.y2, r.y2);
}

ClockTime WebHost::Now() { return LocalClockTime(); }

bool WebHost::LoadBitmap(const std::string& path, LoadedBitmap& out) {
  std::vector<std::uint8_t> bytes;
  return ReadWholeFile(path, bytes) && DecodeBmp(bytes, out);
}

std::string WebHost::TakeMessages() {
  std::string taken;
  taken.swap(messages_);
  return taken;
}

bool WebHost::TakeChanged(const Canvas& canvas, CanvasRect& rect) {
  // The whole canvas outranks the gathered rectangle, which it covers. While the canvas is empty
  // and no rectangle waits, the request stays pending.
  if (wholeChanged_ && canvas.CanvasWidth > 0 && canvas.CanvasHeight > 0) {
    rect = {0, 0, static_cast<std::int16_t>(canvas.CanvasWidth - 1),
            static_cast<std::int16_t>(canvas.CanvasHeight - 1)};
  } else if (changed_) {
    rect = rect_;
    // Rectangles are stored unclipped and fitted here to the canvas's present size.
    canvas.ClampRectToCanvas(rect);
  } else {
    return false;
  }
  changed_ = wholeChanged_ = false;
  return true;
}

}  // namespace vm
