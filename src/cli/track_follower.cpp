/*
 * Ties a render to a sound track: Load fixes the frame count, BeforeCycle moves the module's bars
 * at the first cycle of a frame, and AfterFrame feeds the track to the encoder. Load has to
 * succeed first, since the other methods use the levels, map and reader it leaves.
 */
#include "cli/track_follower.h"

#include <algorithm>
#include <limits>

#include "audio/music_bars.h"
#include "state/module.h"

namespace vm {

FileResult TrackFollower::Load(const RenderOptions& options) {
  path_ = options.audio;
  every_ = options.every;
  fps_ = options.fps;
  if (options.audioMap) {
    map_ = *options.audioMap;
  } else if (!options.module.empty()) {
    bool found = false;
    if (FileResult r = ReadAudioMapFile(AudioMapPathOf(options.module), map_, found); !r) return r;
  } else {
    map_ = DefaultAudioMap();
  }
  MonoTrack track;
  if (FileResult r = ReadMonoTrack(path_, track); !r) return r;
  levels_ = AnalyseTrack(track, fps_);
  // Keeps frames_ * every_ within 32 bits for Cycles(). A --cycles count is rounded down to whole
  // frames: 100 cycles at 3 per frame give 33 frames, so 99 cycles.
  const long long limit = std::numeric_limits<std::int32_t>::max() / every_;
  frames_ = std::min<long long>(static_cast<long long>(levels_.frames.size()),
                                options.cyclesGiven ? options.cycles / every_ : limit);
  if (!options.video.empty()) {
    sound_.emplace();
    if (FileResult r = sound_->Open(path_); !r) return r;
  }
  return {};
}

void TrackFollower::SetUpSound(VideoSettings& settings) const {
  if (!sound_) return;
  settings.soundRate = sound_->SampleRate();
  settings.soundChannels = sound_->Channels();
}

void TrackFollower::BeforeCycle(Module& m, std::int32_t cycle) const {
  if (cycle % every_ != 0) return;
  const auto frame = static_cast<std::size_t>(cycle / every_);
  if (frame < levels_.frames.size()) MoveBars(m.Interactive, map_, levels_.frames[frame]);
}

FileResult TrackFollower::AfterFrame(const Module& m, long long frame, VideoEncoder* video, std::FILE* err) {
  if (frame == 0 && !ReadsAMappedBar(m.Interactive, map_))
    std::fprintf(err, "vistamill-render: %s\n", kNothingFollowsTheMusic);
  if (!sound_ || !video) return {};
  // Counted from the start, so rounding does not add up: at 44100 Hz and 24 fps the first two
  // frames are due at 1837 and 3675 samples. A chunk may overshoot; soundGiven_ counts the surplus
  // and the next frame reads less.
  const long long due = (frame + 1) * sound_->SampleRate() / fps_;
  std::vector<float> chunk;
  while (soundGiven_ < due && !soundEnded_) {
    if (FileResult r = sound_->Read(chunk, soundEnded_); !r) return r;
    const int count = static_cast<int>(chunk.size() / sound_->Channels());
    if (count == 0) continue;
    if (FileResult r = video->AddSound(chunk.data(), count); !r) return r;
    soundGiven_ += count;
  }
  return {};
}

}  // namespace vm
