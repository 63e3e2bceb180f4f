#pragma once
// The colour range of a factory: a table of 200 colours built from seven
// chosen colours (six blended ramps or seven flat bands), each varied at
// random whenever the table is rebuilt, walked through once per colour life.
//
// Run-time fields of TColorSettings: ColorLifeLength is the Life value taken
// at the last restart (200 when it was 0), ColorLifeCountdown the cycles left
// until the next restart, CurrentHilight the highlight with this restart's
// variance applied.

#include <cstdint>

#include "model/records.h"

namespace vm {

class RandomGenerator;

// Rebuilds the colour table of one block (a factory's, or a dialog's copy for
// its preview). Draws three random numbers for each of the seven colours.
void RecalcColorRange(RandomGenerator& rng, TColorSettings& colours);

// The table index of the current round:
// Trunc((length - countdown) * (200 / length)), 200 / length a 32-bit float.
// A length of 0 (only a damaged record holds one) is the float division by
// zero; an index outside the table is held at its ends.
int CurrentColorIndex(const TColorSettings& colours);

// ResetColorRange is declared with the factory reset (engine/factory_reset.h).

}  // namespace vm
