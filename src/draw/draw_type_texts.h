#pragma once
// What the draw settings dialog and the help pages say about each draw type:
// the description (the hint of the draw type list) and the hint of each of
// DrawStrength1 .. DrawStrength6. "@" in a text marks a line break. Which
// parameters a type uses is decided by DrawTypeParamsUsed, not by these texts.

#include <array>
#include <string_view>

#include "draw/draw_types.h"

namespace vm {

struct DrawTypeTexts {
  std::string_view Description;  // empty for "None": the list keeps its hint
  std::array<std::string_view, 6> ParamHints;
};

extern const std::array<DrawTypeTexts, kDrawTypes> kDrawTypeTexts;

}  // namespace vm
