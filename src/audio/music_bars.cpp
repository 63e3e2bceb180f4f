/*
 * Turns one frame's band levels into bar positions by walking the map's follows in order, and
 * checks the bars' value labels to learn whether the module reads them.
 */
#include "audio/music_bars.h"

#include <algorithm>

namespace vm {

const char* const kNothingFollowsTheMusic =
    "no value of this module follows a bar the music moves, so the picture plays as without it; tie a value to "
    "an interactive bar as in the tutorial's step \"Tie a value to a bar\" (Help > Tutorial)";

std::vector<std::pair<int, std::int16_t>> BarMoves(const AudioMap& map, const FrameLevels& levels) {
  std::vector<std::pair<int, std::int16_t>> moves;
  moves.reserve(map.follows.size());
  for (const BarFollow& f : map.follows) moves.emplace_back(f.bar, BarPosition(f, levels[static_cast<int>(f.band)]));
  return moves;
}

void MoveBars(InteractiveState& s, const AudioMap& map, const FrameLevels& levels) {
  for (const auto& [bar, pos] : BarMoves(map, levels)) SetInteractivePosition(s, bar, pos);
}

bool ReadsAMappedBar(const InteractiveState& s, const AudioMap& map) {
  // Bars count from 1 and labels from 0, so bar 16 has its label at index 15. A map with no
  // follows gives false.
  return std::any_of(map.follows.begin(), map.follows.end(),
                     [&](const BarFollow& f) { return !s.ValueLabel[f.bar - 1].empty(); });
}

}  // namespace vm
