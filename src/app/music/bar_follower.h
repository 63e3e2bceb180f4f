#pragma once
// The bars of an audio map following levels that come frame by frame, from a
// track played along with or from a live sound input. Every bar move is
// posted to the runner as the window's own bar moves are (ApplySessionEvent),
// so a recorded session holds them like any others; a bar that stays where
// it was is not posted again.

#include <QtGlobal>
#include <cstdint>
#include <utility>
#include <vector>

#include "audio/audio_map.h"
#include "audio/band_levels.h"

namespace vm {

class ModuleRunner;

class BarFollower {
 public:
  // How often the bars move: the frames a second of the levels they follow.
  static constexpr int kLevelsPerSecond = 60;

  explicit BarFollower(ModuleRunner& runner) : runner_(runner) {}

  void SetMap(const AudioMap& map) {
    map_ = map;
    lastMoves_.clear();
  }
  const AudioMap& Map() const { return map_; }
  // A new track or input: every bar is posted again, and whether anything
  // follows is asked again.
  void Restart();
  // Moves the bars to the levels of the moment ms since the start. True once
  // a start, when the bars have moved for a second and no value of the module
  // reads one of them.
  bool Follow(const FrameLevels& levels, qint64 ms);

 private:
  ModuleRunner& runner_;
  AudioMap map_;
  std::vector<std::pair<int, std::int16_t>> lastMoves_;
  bool checkedFollowing_ = false;
};

}  // namespace vm
