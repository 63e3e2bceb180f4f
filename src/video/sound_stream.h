#pragma once
// The sound of a video: samples handed in as interleaved float at the track's
// rate, resampled by libswresample and encoded as AAC (MP4) or Opus (WebM)
// into one stream of the video's muxer, never past a given length. Used by
// VideoEncoder only; FFmpeg's types stay inside video/.

#include "video/video_libraries.h"

#include <string>

#include "platform/file_io.h"

namespace vm {

class SoundStream {
 public:
  SoundStream() = default;
  ~SoundStream();
  SoundStream(const SoundStream&) = delete;
  SoundStream& operator=(const SoundStream&) = delete;

  // Adds the stream to the muxer (before its header is written). encoder is
  // "aac" or "opus"; a failure's reason is for the video's message.
  bool Open(AVFormatContext* muxer, const char* encoder, int inputRate, int inputChannels, std::string& reason);
  // Takes count samples of every channel.
  bool Add(const float* interleaved, int count, std::string& reason);
  // Encodes what has come in, up to the time limit seconds (a whole number
  // of video frames: frames / fps); with last, the rest and the encoder's end.
  bool Encode(long long frames, int fps, bool last, std::string& reason);

 private:
  bool EncodeFrame(const AVFrame* frame, std::string& reason);
  bool Fail(const char* what, int err, std::string& reason);

  AVFormatContext* muxer_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  AVStream* stream_ = nullptr;
  SwrContext* resampler_ = nullptr;
  AVAudioFifo* fifo_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
  int frameSize_ = 0;
  long long written_ = 0;  // samples handed to the encoder
};

}  // namespace vm
