#pragma once
// Tables the effect families build from a level's parameters at most once per
// drawing round and keep in the module between pixels: the custom noise table
// of the texture effects and the rule table of "Cell Automaton Func (F)".

#include <array>
#include <cstdint>

namespace vm {

constexpr int kStandardNoiseSize = 256;
constexpr int kCustomNoiseSize = 100;
constexpr int kMaxPatternSide = 10;

// The custom table and the pattern size "Contour Tiles" lays over the canvas.
// The values outlive the round: a pattern algorithm that does not exist
// leaves the previous values in place.
struct CustomNoiseTable {
  std::array<float, kCustomNoiseSize> values{};
  int width = kMaxPatternSide;
  int height = kMaxPatternSide;
};

constexpr int kCellRuleCount = 18;

struct CellRuleTable {
  std::array<std::int32_t, kCellRuleCount> rule{};
};

}  // namespace vm
