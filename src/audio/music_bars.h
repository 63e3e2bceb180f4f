#pragma once
// The interactive bars that follow a track: where a frame's band levels put
// the bars of an audio map, and whether the module reads any of them.

#include <cstdint>
#include <utility>
#include <vector>

#include "audio/audio_map.h"
#include "audio/band_levels.h"
#include "state/interactive.h"

namespace vm {

// (bar 1 .. 16, position) for every bar of the map, in the map's order.
std::vector<std::pair<int, std::int16_t>> BarMoves(const AudioMap& map, const FrameLevels& levels);

// Puts the map's bars where the levels say.
void MoveBars(InteractiveState& s, const AudioMap& map, const FrameLevels& levels);

// True when some value of the module took its value from a bar of the map
// since the module was opened (the bar's value label shows it).
bool ReadsAMappedBar(const InteractiveState& s, const AudioMap& map);

// Said once when nothing of the module follows the music.
extern const char* const kNothingFollowsTheMusic;

}  // namespace vm
