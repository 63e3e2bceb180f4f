#pragma once
// Writes the canvas after chosen cycles as a video with FFmpeg's libraries:
// MP4 (H.264), WebM (VP9) or an animated GIF, chosen by the file's extension.
// The frames go to the temporary file of a safe write, renamed over the target
// only when the video is complete, so a failed, cancelled or killed export
// leaves no partial file. FFmpeg stays behind this interface: the front ends never see
// its headers.

#include <memory>
#include <optional>
#include <string>

#include "platform/file_io.h"

namespace vm {

class Canvas;

enum class VideoFormat { Mp4, WebM, Gif };

// The format a file name asks for (.mp4, .webm, .gif in any letter case).
std::optional<VideoFormat> VideoFormatOf(const std::string& path);

// The scales a video may enlarge the canvas by (nearest neighbour, so that
// every canvas pixel becomes a sharp square).
bool IsVideoScale(int scale);

// GIF frame delays are whole hundredths of a second; faster rates would
// repeat time stamps.
constexpr int kMaxGifFps = 50;
constexpr int kMaxVideoFps = 240;

struct VideoSettings {
  int fps = 30;
  int scale = 1;
  // A sound track's rate and channels, or 0: a silent video. Its samples,
  // given to AddSound, go into the video as AAC (MP4) or Opus (WebM), cut at
  // the end of the last frame; a GIF has no sound.
  int soundRate = 0;
  int soundChannels = 0;
  // The frames (and sound) handed to the encoder's thread ahead of it, so
  // that the module makes the next frames while the last are encoded; with
  // 0 each is encoded on the caller's thread before AddFrame returns. The
  // file's bytes are the same either way.
  int queuedFrames = 4;
};

class VideoEncoder {
 public:
  VideoEncoder();
  // Removes the temporary file of a video that was not finished.
  ~VideoEncoder();
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;

  // Starts a video of canvases of width x height pixels. MP4 and WebM store
  // 4:2:0 colour, which needs an even picture size: an odd width or height
  // (possible only at scale 1) gets one more column or row repeating the last.
  FileResult Open(const std::string& path, int width, int height, const VideoSettings& settings);
  // Adds canvas buffer 0 as the next frame. With an encoder thread the
  // failure of an earlier frame may come back here, or from Finish.
  FileResult AddFrame(const Canvas& canvas);
  // Adds count samples of every channel of the sound track, interleaved.
  FileResult AddSound(const float* interleaved, int count);
  // Writes the rest and renames the temporary file over the target (which
  // keeps its mode, as every save does). When `abandon` is given and says so
  // once the rest is written, the temporary file is removed instead.
  FileResult Finish(bool (*abandon)() = nullptr);
  int FramesAdded() const;  // handed in, encoded or not yet

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace vm
