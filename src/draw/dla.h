#pragma once
// "DLA" (diffusion limited aggregation): random walkers that stick next to
// pixels of the read buffer brighter than a threshold. At most one pixel
// sticks per round; the round ends when it does.

#include "draw/draw_types.h"

namespace vm {

void DrawDla(DrawCall& c);

}  // namespace vm
