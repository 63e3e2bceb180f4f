#pragma once
// What the draw settings dialog and the help pages say about each effect: the
// hint of the effect list and the caption of each of Effect1Percent1 ..
// Effect1Percent6. An empty caption means the effect does not use that
// parameter, which the dialog then disables; an empty hint leaves the list's
// hint as it was. "@" in a text marks a line break.

#include <array>
#include <string_view>

#include "effects/effect_table.h"

namespace vm {

struct EffectTexts {
  std::string_view Hint;
  std::array<std::string_view, 6> Captions;
};

extern const std::array<EffectTexts, kEffectKinds> kEffectTexts;

}  // namespace vm
