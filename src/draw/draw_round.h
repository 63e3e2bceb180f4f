#pragma once
// One drawing round of a factory: fill the draw context, pick the round
// colour, build the copy list and tile grid, run the draw type on every
// rectangle, and extend the changed area by each draw's bounding box.

#include <cstdint>

namespace vm {

class Module;
struct TFactory;

void DrawRound(Module& m, int writeBuffer, int readBuffer, std::int16_t x1, std::int16_t y1, std::int16_t x2,
               std::int16_t y2, TFactory& factory, bool trackChangedArea, bool eraseReplay);

}  // namespace vm
