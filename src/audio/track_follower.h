#pragma once
// A run that follows a sound track, for a music video: the track's band
// levels, one set per video frame, move the bars of the audio map before each
// frame's cycles, and the track itself, read a second time, is handed on as
// long as the frames made so far.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "audio/audio_map.h"
#include "audio/band_levels.h"
#include "audio/track_reader.h"

namespace vm {

struct Module;

struct TrackFollowing {
  std::string track;
  std::optional<AudioMap> map;  // else the module file's map file, else the default map
  std::string moduleFile;       // may be empty
  int fps = 30;
  int every = 1;                       // cycles a frame
  std::optional<std::int32_t> cycles;  // ends the run before the track ends
  bool withSound = false;              // the sound is wanted (a video, not frames alone)
};

class TrackFollower {
 public:
  // Reads and measures the track; reads the map. Fails with one line.
  FileResult Load(const TrackFollowing& following);

  // The cycles of the run: every frame's, for as many frames as the track
  // fills, fewer when the run's cycles end it first.
  std::int32_t Cycles() const { return static_cast<std::int32_t>(frames_ * every_); }
  long long Frames() const { return frames_; }
  // The sound's rate and channels (0 without sound).
  int SoundRate() const { return sound_ ? sound_->SampleRate() : 0; }
  int SoundChannels() const { return sound_ ? sound_->Channels() : 0; }

  // Before cycle `cycle` (from 0): at a frame's first cycle, the bars move to
  // the frame's levels.
  void BeforeCycle(Module& m, std::int32_t cycle) const;
  // After frame `frame` (from 0): the sound up to the frame's end, in
  // interleaved chunks.
  using SoundSink = std::function<FileResult(const float* interleaved, int count)>;
  FileResult SoundUpTo(long long frame, const SoundSink& sink);

  const AudioMap& Map() const { return map_; }
  const BandLevels& Levels() const { return levels_; }

 private:
  AudioMap map_;
  BandLevels levels_;
  long long frames_ = 0;
  int every_ = 1;
  int fps_ = 30;
  std::optional<TrackReader> sound_;
  long long soundGiven_ = 0;  // samples handed on
  bool soundEnded_ = false;
};

}  // namespace vm
