#pragma once
// The colour range of a factory: a table of 200 colours built from seven
// chosen colours (six blended ramps or seven flat bands), each varied at
// random whenever the table is rebuilt, walked through once per colour life.
//
// Run-time fields of TColorSettings: ColorLifeLength is the Life value taken
// at the last restart (200 when it was 0), ColorLifeCountdown the cycles left
// until the next restart, CurrentHilight the highlight with this restart's
// variance applied. The round colour is picked from them by the draw round
// (RoundColour in draw/draw_round.h).

#include <cstdint>

#include "model/records.h"

namespace vm {

class RandomGenerator;

// Rebuilds the colour table of one block (a factory's, or a dialog's copy for
// its preview). Draws three random numbers for each of the seven colours.
void RecalcColorRange(RandomGenerator& rng, TColorSettings& colours);

// ResetColorRange is declared with the factory reset (engine/factory_reset.h).

}  // namespace vm
