#pragma once
// The points of a pen line, shared by the draw types and the replot of the
// effect levels: pure geometry, each point handed to the caller.

#include <cstdint>

#include "model/numbers.h"

namespace vm {

// Visits the points of the line from (x1, y1) to (x2, y2) in order, calling
// point(k, x, y) for the k-th: Bresenham with the error starting at 0, so the
// minor axis moves late; every term is a 16-bit integer.
template <class PointFn>
void WalkPenLine(int x1, int y1, int x2, int y2, PointFn point) {
  std::int16_t x = Wrap16(x1), y = Wrap16(y1);
  const std::int16_t dx = Wrap16(x2 - x1), dy = Wrap16(y2 - y1);
  const std::int16_t sx = Wrap16((dx > 0) - (dx < 0)), sy = Wrap16((dy > 0) - (dy < 0));
  const std::int16_t ax = Abs16(dx), ay = Abs16(dy);
  const bool xMajor = ax >= ay;
  const std::int16_t major = xMajor ? ax : ay, minor = xMajor ? ay : ax;
  std::int16_t e = 0;
  for (int k = 0; k <= major; ++k) {
    point(k, x, y);
    e = Wrap16(e + minor);
    if (e >= major) {
      e = Wrap16(e - major);
      if (xMajor)
        y = Wrap16(y + sy);
      else
        x = Wrap16(x + sx);
    }
    if (xMajor)
      x = Wrap16(x + sx);
    else
      y = Wrap16(y + sy);
  }
}

}  // namespace vm
