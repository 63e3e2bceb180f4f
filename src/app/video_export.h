#pragma once
// File > Export Video: a copy of the module, opened from the bytes Save
// Module would write, runs on a thread of its own and its chosen cycles go
// into a video, while the window's module runs on untouched. The copy starts
// afresh from the module's saved state (as Open Module leaves it, then Run),
// with the export's own seed for every reseed from the clock: what a module
// holds only while it runs (the random generator's position, the drawing
// history, the picture) is not in the file. So the video is exactly what
// `vistamill-render` makes of the saved module with that seed. The copy
// writes nothing else (its automatic image series and wallpaper are off).

#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio/audio_map.h"
#include "platform/file_io.h"
#include "video/video_encoder.h"

namespace vm {

class CycleCancel;

struct VideoExportRequest {
  QString file;
  int cycles = 300;
  int every = 1;  // a frame after cycles every, 2 * every, ...
  VideoSettings video;
  std::uint32_t seed = 1;
  // A sound track (empty: none): the bars of the map follow it, the video
  // carries it and lasts as long as it, the cycles being left aside.
  QString track{};
  AudioMap map = DefaultAudioMap();
};

class VideoExport {
 public:
  // Starts at once; programDirectory is where the module's data files are
  // looked for, as for the window's module.
  VideoExport(std::vector<std::uint8_t> moduleBytes, std::string programDirectory, VideoExportRequest request);
  // Cancels and waits: an unfinished video leaves no file.
  ~VideoExport();
  VideoExport(const VideoExport&) = delete;
  VideoExport& operator=(const VideoExport&) = delete;

  // From any thread: the copy stops after the cycle it is in (a long one is
  // abandoned) and the video is removed.
  void Cancel();
  bool Done() const { return done_.load(); }
  int FramesDone() const { return framesDone_.load(); }
  // With a track, known once the track is read.
  int FramesWanted() const { return framesWanted_.load(); }
  // Once Done: the video's result; a cancelled export fails without a message.
  const FileResult& Result() const { return result_; }

 private:
  void Run(const std::vector<std::uint8_t>& moduleBytes, const std::string& programDirectory);

  VideoExportRequest request_;
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> done_{false};
  std::atomic<int> framesDone_{0};
  std::atomic<int> framesWanted_{0};
  std::mutex mu_;
  CycleCancel* cycleCancel_ = nullptr;  // the copy's while it runs; guarded by mu_
  FileResult result_;
  std::thread worker_;
};

}  // namespace vm
