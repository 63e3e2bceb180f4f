#pragma once
// File > Export Video: a copy of the module, opened from the bytes Save
// Module would write, runs on a thread of its own (CopyRun) and its chosen
// cycles go into a video, while the window's module runs on untouched. The
// copy starts afresh from the module's saved state (as Open Module leaves it,
// then Run), with the export's own seed for every reseed from the clock: what
// a module holds only while it runs (the random generator's position, the
// drawing history, the picture) is not in the file. So the video is exactly
// what `vistamill-render` makes of the saved module with that seed. The copy
// writes nothing else (its automatic image series and wallpaper are off).

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/audio_map.h"
#include "audio/track_follower.h"
#include "platform/file_io.h"
#include "platform/silent_host.h"
#include "runner/copy_run.h"
#include "video/video_encoder.h"

namespace vm {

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
  ~VideoExport() = default;
  VideoExport(const VideoExport&) = delete;
  VideoExport& operator=(const VideoExport&) = delete;

  // From any thread: the copy stops after the cycle it is in (a long one is
  // abandoned) and the video is removed.
  void Cancel() { run_->Cancel(); }
  bool Done() const { return run_->Done(); }
  int FramesDone() const { return run_->FramesDone(); }
  // With a track, known once the track is read.
  int FramesWanted() const { return run_->FramesWanted(); }
  // Once Done: the video's result; a cancelled export fails without a message.
  const FileResult& Result() const { return run_->Result(); }

 private:
  // The copy's host: nothing to show, but bitmaps decode as for the window's
  // module, so that "Bitmap" factories draw the same.
  class ExportHost : public SilentHost {
   public:
    bool LoadBitmap(const std::string& path, LoadedBitmap& out) override;
  };

  FileResult Open(const Module& m, int& cycles);

  const VideoExportRequest request_;
  ExportHost host_;
  // The copy's thread's, from open to close.
  std::optional<TrackFollower> track_;
  std::optional<VideoEncoder> video_;
  std::unique_ptr<CopyRun> run_;  // last: joined before the encoder and host go
};

}  // namespace vm
