/*
 * Ties a CopyRun to a video file and an optional sound track. The constructor hands the run a set
 * of callbacks: they open the outputs, let the track act before a cycle, add a frame with its
 * sound, finish the video and drop both outputs.
 */
#include "app/video_export.h"

#include "qt_support/qt_images.h"
#include "state/module.h"

namespace vm {

bool VideoExport::ExportHost::LoadBitmap(const std::string& path, LoadedBitmap& out) {
  return DecodeBitmapFile(path, out);
}

VideoExport::VideoExport(std::vector<std::uint8_t> moduleBytes, std::string programDirectory,
                         VideoExportRequest request)
    : request_(std::move(request)) {
  // Taken from request_, since the parameter has been moved from.
  CopyRunRequest run{request_.file.toStdString(), std::move(programDirectory), request_.cycles, request_.every,
                     request_.seed};
  // The callbacks hold this, so the object must stay in place while run_ can call them.
  FrameSink sink{[this](const Module& m, int& cycles) { return Open(m, cycles); },
                 [this](Module& m, int cyclesRun) {
                   if (track_) track_->BeforeCycle(m, cyclesRun);
                 },
                 [this](const Canvas& canvas, int frame) {
                   // Sound follows only after its frame was added, and the first failure is what
                   // the run gets back.
                   FileResult r = video_->AddFrame(canvas);
                   if (r && track_)
                     r = track_->SoundUpTo(frame, [&](const float* samples, int count) {
                       return video_->AddSound(samples, count);
                     });
                   return r;
                 },
                 [this] { return video_->Finish(); },
                 [this] {
                   video_.reset();
                   track_.reset();
                 }};
  run_ = std::make_unique<CopyRun>(std::move(moduleBytes), std::move(run), host_, std::move(sink));
}

// With a track, the track decides the cycles and the video carries its sound.
FileResult VideoExport::Open(const Module& m, int& cycles) {
  VideoSettings settings = request_.video;
  if (!request_.track.isEmpty()) {
    if (FileResult r = track_.emplace().Load({request_.track.toStdString(), request_.map, {}, settings.fps,
                                              request_.every, std::nullopt, true});
        !r)
      return r;
    // Replaces the caller's count through the reference. Rate and channels must be in settings
    // before the video opens with them.
    cycles = track_->Cycles();
    settings.soundRate = track_->SoundRate();
    settings.soundChannels = track_->SoundChannels();
  }
  return video_.emplace().Open(request_.file.toStdString(), m.canvas.CanvasWidth, m.canvas.CanvasHeight, settings);
}

}  // namespace vm
