#pragma once
// The colour ramp of the shaded draw types between the round colour and the
// factory's highlight colour.

#include "effects/numeric_helpers.h"
#include "model/records.h"

namespace vm {

// One colour of the ramp between the round colour and the highlight; mode 0
// toward the highlight, 2 back from it, 1 up to the middle and back.
Rgb16 BlendToHighlight(int r, int g, int b, Colour highlight, int steps, int step, int mode);

}  // namespace vm
