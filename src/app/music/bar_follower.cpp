/*
 * Turns each frame of levels into bar positions and posts to the runner only those that differ
 * from the previous frame's, entry by entry.
 */
#include "app/music/bar_follower.h"

#include "audio/music_bars.h"
#include "engine/session.h"
#include "runner/module_runner.h"

namespace vm {
namespace {

// How long the bars move before the module is told that nothing follows them.
constexpr qint64 kFollowCheckMs = 1000;

}  // namespace

void BarFollower::Restart() {
  lastMoves_.clear();
  checkedFollowing_ = false;
}

bool BarFollower::Follow(const FrameLevels& levels, qint64 ms) {
  const std::vector<std::pair<int, std::int16_t>> moves = BarMoves(map_, levels);
  for (std::size_t i = 0; i < moves.size(); ++i) {
    if (i < lastMoves_.size() && lastMoves_[i] == moves[i]) continue;
    const auto [bar, pos] = moves[i];
    runner_.Post([bar, pos](Module& m) { ApplySessionEvent(m, {0, SessionEventKind::Interactive, -1, bar, pos}); });
  }
  lastMoves_ = moves;
  // With 60 frames a second, frame 59 is at 983 ms and still too early; frame 60, at 1000 ms,
  // makes the one check.
  if (checkedFollowing_ || ms < kFollowCheckMs) return false;
  checkedFollowing_ = true;
  return !ReadsAMappedBar(runner_.View().Interactive, map_);
}

}  // namespace vm
