/*
 * Answers three display-free questions: which text describes an interactive control, where a tool
 * window opens, and which interactive bars a module reads. The functions are independent and keep
 * no state; two of them only read the module, and the placement works purely on the rectangles it
 * is given.
 */
#include "engine/tool_windows.h"

#include <algorithm>

#include "engine/value_controls.h"
#include "state/module.h"

namespace vm {

std::string InteractiveDescription(const Module& m, int n) {
  if (n < 0 || n >= kInteractiveCount) return {};
  return n < 8 ? m.Header.InteractDesc[n].str() : m.Trailer.InteractDesc2[n - 8].str();
}

WindowPlace PlaceBeside(WindowRect main, int ownWidth, int ownHeight, WindowRect screen, Side preferred,
                        bool alignBottom) {
  const int screenRight = screen.left + screen.width, screenBottom = screen.top + screen.height;
  const int leftOf = main.left - ownWidth, rightOf = main.left + main.width;
  const bool roomLeft = leftOf >= screen.left, roomRight = rightOf + ownWidth <= screenRight;
  const bool roomBelow = main.top + main.height + ownHeight <= screenBottom;
  WindowPlace at;
  at.top = alignBottom ? main.top + main.height - ownHeight : main.top;
  const Side other = preferred == Side::Left ? Side::Right : Side::Left;
  auto room = [&](Side side) { return side == Side::Left ? roomLeft : roomRight; };
  auto beside = [&](Side side) { return side == Side::Left ? leftOf : rightOf; };
  // With a window 200 wide, a main window at left 100 and 800 wide, and a screen from 0 to 1920,
  // Left would need -100, so the window goes right, to 900.
  if (room(preferred)) {
    at.left = beside(preferred);
  } else if (room(other)) {
    at.left = beside(other);
  } else if (roomBelow) {
    at.left = preferred == Side::Left ? main.left : main.left + main.width - ownWidth;
    at.top = main.top + main.height;
  } else {
    at.left = preferred == Side::Left ? main.left : main.left + main.width - ownWidth;
  }
  // The left and top bounds are applied last, so a window larger than the screen still shows its
  // top-left corner.
  at.left = std::max(screen.left, std::min(at.left, screenRight - ownWidth));
  at.top = std::max(screen.top, std::min(at.top, screenBottom - ownHeight));
  return at;
}

std::bitset<kInteractiveCount> InteractiveBarsRead(const Module& m) {
  std::bitset<kInteractiveCount> bars;
  for (const auto& f : m.FactoryList) bars |= InteractiveBarsRead(f->rec());
  return bars;
}

}  // namespace vm
