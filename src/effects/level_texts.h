#pragma once
// What the draw settings dialog shows for a level's function result modifier
// and destination control: the list items, the hint of the chosen entry and
// the caption of each parameter box in use. An empty caption means the box is
// not used and stays disabled. "@" in a text marks a line break.

#include <array>
#include <string_view>

#include "effects/modifiers_destinations.h"

namespace vm {

extern const std::array<std::string_view, kModifierKinds> kModifierNames;
extern const std::array<std::string_view, kModifierKinds> kModifierHints;
// The caption of Effect1FuncResultModVal per modifier.
extern const std::array<std::string_view, kModifierKinds> kModifierAmountCaptions;

extern const std::array<std::string_view, kDestinationKinds> kDestinationNames;
extern const std::array<std::string_view, kDestinationKinds> kDestinationHints;
// The captions of Effect1ObjectVal1 .. Effect1ObjectVal4 per destination.
extern const std::array<std::array<std::string_view, 4>, kDestinationKinds> kDestinationCaptions;

}  // namespace vm
