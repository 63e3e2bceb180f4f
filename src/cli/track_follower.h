#pragma once
// A render that follows a sound track (--audio): the track's band levels, one
// set per video frame, move the bars of the audio map before each frame's
// cycles, and the track itself goes into the video, as long as the frames.

#include <cstdint>
#include <cstdio>
#include <optional>

#include "audio/audio_map.h"
#include "audio/band_levels.h"
#include "audio/track_reader.h"
#include "cli/render_options.h"
#include "video/video_encoder.h"

namespace vm {

struct Module;

class TrackFollower {
 public:
  // Reads and measures the track; reads the map (the options', else the
  // module's map file, else the default). Fails with one line.
  FileResult Load(const RenderOptions& options);

  // The cycles of the run: every frame's, for as many frames as the track
  // fills, fewer when --cycles ends the run first.
  std::int32_t Cycles() const { return static_cast<std::int32_t>(frames_ * every_); }
  // What the video needs to carry the track.
  void SetUpSound(VideoSettings& settings) const;

  // Before cycle `cycle` (from 0): at a frame's first cycle, the bars move to
  // the frame's levels.
  void BeforeCycle(Module& m, std::int32_t cycle) const;
  // After frame `frame` (from 0) was written: the track's sound up to the
  // frame's end goes into the video; after the first frame, a module that
  // reads none of the bars gets its notice.
  FileResult AfterFrame(const Module& m, long long frame, VideoEncoder* video, std::FILE* err);

  const AudioMap& Map() const { return map_; }
  const BandLevels& Levels() const { return levels_; }

 private:
  std::string path_;
  AudioMap map_;
  BandLevels levels_;
  long long frames_ = 0;
  int every_ = 1;
  int fps_ = 30;
  std::optional<TrackReader> sound_;  // the track again, for the video
  long long soundGiven_ = 0;          // samples handed to the video
  bool soundEnded_ = false;
};

}  // namespace vm
