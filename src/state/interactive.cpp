/*
 * Keeps the state of the scroll bars and master colours within bounds. Callers count from 1, and
 * each accessor checks the number before using element n - 1. The constructor and
 * ResetInteractiveSteps share the start steps.
 */
#include "state/interactive.h"

#include <algorithm>

#include "model/numbers.h"

namespace vm {

InteractiveState::InteractiveState() {
  Position.fill(kInteractiveStartPosition);
  ResetInteractiveSteps(*this);
  MasterColor.fill(kMasterColorStart);
}

std::int16_t InteractiveValue(const InteractiveState& s, int n) {
  if (n < 1 || n > kInteractiveCount) return 0;
  return std::clamp<std::int16_t>(s.Position[n - 1], 0, kInteractiveMaxPosition);
}

Colour MasterColor(const InteractiveState& s, int n) {
  if (n < 1 || n > kMasterColorCount) return 0;
  return s.MasterColor[n - 1];
}

void SetInteractivePosition(InteractiveState& s, int n, int pos) {
  if (n < 1 || n > kInteractiveCount) return;
  s.Position[n - 1] = static_cast<std::int16_t>(std::clamp<int>(pos, 0, kInteractiveMaxPosition));
}

void SetMasterColor(InteractiveState& s, int n, Colour c) {
  if (n < 1 || n > kMasterColorCount) return;
  s.MasterColor[n - 1] = c;
}

void ResetInteractiveSteps(InteractiveState& s) {
  s.SmallStep.fill(kInteractiveSmallStep);
  s.LargeStep.fill(kInteractiveLargeStep);
}

void ShowInteractiveValue(InteractiveState& s, int n, std::int16_t value, std::int16_t min, std::int16_t max,
                          bool autoRange) {
  if (n < 1 || n > kInteractiveCount) return;
  s.ValueLabel[n - 1] = std::to_string(value);
  const std::int16_t span = Wrap16(max - min);
  if (!autoRange || span == 0) return;
  // The range 0 .. 100 gives 32767 div 100 = 327 and a large step of 8175. For 0 .. 10 the small
  // step is 3276, and 25 x 3276 = 81900 wraps to 16364.
  const std::int16_t small = Wrap16(Div(kInteractiveMaxPosition, span));
  s.SmallStep[n - 1] = small;
  s.LargeStep[n - 1] = Wrap16(25 * small);
}

}  // namespace vm
