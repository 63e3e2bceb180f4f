#pragma once
// One drawing round of a factory: fill the draw context, pick the round
// colour, build the copy list and tile grid, run the draw type on every
// rectangle, and extend the changed area by each draw's bounding box.

#include <cstdint>

#include "effects/numeric_helpers.h"

namespace vm {

struct Module;
struct TFactory;
struct TColorSettings;

void DrawRound(Module& m, int writeBuffer, int readBuffer, std::int16_t x1, std::int16_t y1, std::int16_t x2,
               std::int16_t y2, TFactory& factory, bool trackChangedArea, bool eraseReplay);

// The colour of a round: entry Trunc((P - C) * (200 / P)) of the colour table,
// P the colour life length and C its countdown, 200 / P a 32-bit float.
Rgb16 RoundColour(const TColorSettings& colors);

}  // namespace vm
