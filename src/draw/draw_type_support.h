#pragma once
// Small helpers shared by the draw-type families: the parameters of the
// factory being drawn, colours of the colour block, and the colour index of an
// iteration count.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "draw/draw_types.h"
#include "effects/pen_plotting.h"
#include "effects/numeric_helpers.h"
#include "model/records.h"

namespace vm {

// Current values of DrawStrength1 .. DrawStrength5 and the text DrawStrength6.
struct DrawParams {
  std::int16_t s1, s2, s3, s4, s5;
  std::string s6;
};

inline DrawParams ReadDrawParams(const TDrawContext& ctx) {
  const TFactorySettings& s = *ctx.Settings;
  return {s.DrawStrength1.value, s.DrawStrength2.value, s.DrawStrength3.value,
          s.DrawStrength4.value, s.DrawStrength5.value, s.DrawStrength6.str()};
}

// Red, green and blue are bytes 0, 1 and 2 of a 0x00BBGGRR colour.
inline Rgb16 Channels(Colour c) {
  return {static_cast<std::int16_t>(c & 0xFF), static_cast<std::int16_t>((c >> 8) & 0xFF),
          static_cast<std::int16_t>((c >> 16) & 0xFF)};
}

// The trailing plot arguments of a draw type: alpha 0, level 1, result 0.0.
inline PlotArgs PlotIn(Rgb16 c) {
  PlotArgs a;
  a.r = c.r;
  a.g = c.g;
  a.b = c.b;
  return a;
}

inline PlotArgs RoundColourArgs(const DrawCall& c) { return PlotIn({c.r, c.g, c.b}); }

// index(n) = (n x L) mod 200 at full width, made non-negative, with L the
// colour block's Life value.
inline int ColourIndex(std::int64_t n, std::int16_t life) {
  const int k = static_cast<int>((n * life) % kColorArraySize);
  return k < 0 ? k + kColorArraySize : k;
}

// Entry k of the factory's colour table.
inline Rgb16 TableColour(const TDrawContext& ctx, int k) {
  const Colour c = ctx.Colors->ColorArray[k];
  return Channels(c);
}

}  // namespace vm
