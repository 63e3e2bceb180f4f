/*
 * Measures the whole track up front, then moves the bars from the stored levels while a second
 * reader of the same file hands out the sound piece by piece. Load comes first, as it sets the
 * map, levels and rates the other methods use.
 */
#include "audio/track_follower.h"

#include <algorithm>
#include <limits>

#include "audio/music_bars.h"
#include "state/module.h"

namespace vm {

FileResult TrackFollower::Load(const TrackFollowing& following) {
  every_ = following.every;
  fps_ = following.fps;
  if (following.map) {
    map_ = *following.map;
  } else if (!following.moduleFile.empty()) {
    bool found = false;
    if (FileResult r = ReadAudioMapFile(AudioMapPathOf(following.moduleFile), map_, found); !r) return r;
  } else {
    map_ = DefaultAudioMap();
  }
  MonoTrack track;
  if (FileResult r = ReadMonoTrack(following.track, track); !r) return r;
  levels_ = AnalyseTrack(track, fps_);
  // Keeps frames_ times every_ within 32 bits, because Cycles() narrows that product.
  const long long limit = std::numeric_limits<std::int32_t>::max() / every_;
  frames_ = std::min<long long>(static_cast<long long>(levels_.frames.size()),
                                following.cycles ? *following.cycles / every_ : limit);
  if (following.withSound) {
    sound_.emplace();
    if (FileResult r = sound_->Open(following.track); !r) return r;
  }
  return {};
}

void TrackFollower::BeforeCycle(Module& m, std::int32_t cycle) const {
  if (cycle % every_ != 0) return;
  const auto frame = static_cast<std::size_t>(cycle / every_);
  if (frame < levels_.frames.size()) MoveBars(m.Interactive, map_, levels_.frames[frame]);
}

FileResult TrackFollower::SoundUpTo(long long frame, const SoundSink& sink) {
  if (!sound_) return {};
  // Counted from the track's start, so rounding does not add up: at 44100 Hz and 30 fps, frame 0
  // needs 1470 samples a channel and frame 1 needs 2940. Chunks go out whole, so one call may
  // overshoot and the next give less.
  const long long due = (frame + 1) * sound_->SampleRate() / fps_;
  std::vector<float> chunk;
  while (soundGiven_ < due && !soundEnded_) {
    if (FileResult r = sound_->Read(chunk, soundEnded_); !r) return r;
    const int count = static_cast<int>(chunk.size() / sound_->Channels());
    if (count == 0) continue;
    if (FileResult r = sink(chunk.data(), count); !r) return r;
    soundGiven_ += count;
  }
  return {};
}

}  // namespace vm
