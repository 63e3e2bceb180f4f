#pragma once
// Reads a sound track with FFmpeg's libraries: any file they decode (WAV,
// FLAC, MP3, Ogg Vorbis or Opus, AAC, ...), the first audio stream, as 32-bit
// float samples at the track's own rate, channels interleaved. The samples are
// the decoder's, converted by libswresample without a change of rate, so the
// same file gives the same samples on every run. FFmpeg stays behind this
// interface.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_io.h"

namespace vm {

// The most samples a track may hold: an hour at 48 kHz (the whole track is
// held in memory for the analysis, 4 bytes a sample; a track of a higher
// rate may be that much shorter).
constexpr std::size_t kMaxTrackSamples = std::size_t{3600} * 48000;

class TrackReader {
 public:
  TrackReader();
  ~TrackReader();
  TrackReader(const TrackReader&) = delete;
  TrackReader& operator=(const TrackReader&) = delete;

  // Fails with one line naming the file when it cannot be opened, holds no
  // sound or its sound cannot be decoded.
  FileResult Open(const std::string& path);
  int SampleRate() const;
  int Channels() const;

  // The next samples, interleaved (out is replaced; a multiple of Channels()
  // values). At the end of the track out is empty and end is true.
  FileResult Read(std::vector<float>& out, bool& end);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// A whole track mixed to one channel: the mean of its channels.
struct MonoTrack {
  int sampleRate = 0;
  std::vector<float> samples;
  double Seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0; }
};

// One sample of every channel mixed to one: their mean, summed in double in
// channel order.
float MeanOfChannels(const float* frame, int channels);

// Reads the whole track. Fails also when it holds no samples or more than
// kMaxTrackSamples.
FileResult ReadMonoTrack(const std::string& path, MonoTrack& out);

}  // namespace vm
