#pragma once
// The colour "Color Sample" takes from the eight neighbours, read through a
// Screen (CheckedScreen or ScreenBox of screen_box.h, which give the same
// colours where the box applies).

#include "effects/filter_screen.h"
#include "effects/numeric_helpers.h"
#include "effects/screen_box.h"

namespace vm {

// Their unscaled sum (mode 0), the one with the largest (1) or smallest (2)
// channel sum, the first on ties, or the channel-wise maximum (3) or minimum
// (4); any other mode gives black.
template <class Screen>
Rgb16 SampleNeighbours(const Screen& s, int mode) {
  const bool startWhite = mode == 2 || mode == 4;
  std::int16_t r = startWhite ? 255 : 0, g = r, b = r;
  int reference = startWhite ? 765 : 0;
  for (const NeighbourOffset o : kEightNeighbours) {
    const RGB n = s.At(o.dx, o.dy);
    const int sum = n.r + n.g + n.b;
    if (mode == 0) {
      r = Wrap16(r + n.r);
      g = Wrap16(g + n.g);
      b = Wrap16(b + n.b);
    } else if ((mode == 1 && sum > reference) || (mode == 2 && sum < reference)) {
      r = n.r;
      g = n.g;
      b = n.b;
      reference = sum;
    } else if (mode == 3) {
      r = Max(r, n.r);
      g = Max(g, n.g);
      b = Max(b, n.b);
    } else if (mode == 4) {
      r = Min(r, n.r);
      g = Min(g, n.g);
      b = Min(b, n.b);
    }
  }
  return {r, g, b};
}

}  // namespace vm
