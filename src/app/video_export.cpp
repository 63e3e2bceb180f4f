#include "app/video_export.h"

#include "audio/track_follower.h"
#include "engine/cycle_driver.h"
#include "engine/module_files.h"
#include "engine/run_commands.h"
#include "platform/silent_host.h"
#include "qt_support/qt_images.h"
#include "state/module.h"
#include "engine/preview_run.h"
#include "model/discarding.h"

namespace vm {
namespace {

// The copy's host: nothing to show, but bitmaps decode as for the window's
// module, so that "Bitmap" factories draw the same.
class ExportHost : public SilentHost {
 public:
  bool LoadBitmap(const std::string& path, LoadedBitmap& out) override { return DecodeBitmapFile(path, out); }
};

}  // namespace

VideoExport::VideoExport(std::vector<std::uint8_t> moduleBytes, std::string programDirectory,
                         VideoExportRequest request)
    : request_(std::move(request)), framesWanted_(request_.cycles / request_.every) {
  worker_ = std::thread([this, bytes = std::move(moduleBytes), directory = std::move(programDirectory)] {
    Run(bytes, directory);
    done_.store(true);
  });
}

VideoExport::~VideoExport() {
  Cancel();
  worker_.join();
}

void VideoExport::Cancel() {
  cancelled_.store(true);
  std::lock_guard lock(mu_);
  if (cycleCancel_) cycleCancel_->AbandonAt(CycleCancel::Clock::now());
}

void VideoExport::Run(const std::vector<std::uint8_t>& moduleBytes, const std::string& programDirectory) {
  const std::string file = request_.file.toStdString();
  ExportHost host;
  auto module = std::make_unique<Module>(host);
  Module& m = *module;
  m.ProgramDirectory = programDirectory;
  m.FixedClockSeed = request_.seed;
  if (FileResult r = OpenModuleBytes(m, file, moduleBytes); !r) {
    result_ = r;
    return;
  }
  SilenceAutomaticOutputs(m);
  std::optional<TrackFollower> track;
  int cycles = request_.cycles;
  VideoSettings settings = request_.video;
  if (!request_.track.isEmpty()) {
    result_ = track.emplace().Load({request_.track.toStdString(), request_.map, {}, settings.fps, request_.every,
                                    std::nullopt, true});
    if (!result_) return;
    cycles = track->Cycles();
    framesWanted_.store(static_cast<int>(track->Frames()));
    settings.soundRate = track->SoundRate();
    settings.soundChannels = track->SoundChannels();
  }
  VideoEncoder video;
  result_ = video.Open(file, m.canvas.CanvasWidth, m.canvas.CanvasHeight, settings);
  if (!result_) return;
  {
    std::lock_guard lock(mu_);
    cycleCancel_ = &m.Cancel;
  }
  Discarding([&] { RunModule(m); });
  for (int n = 1; n <= cycles && m.Running && !cancelled_.load(); ++n) {
    if (track) track->BeforeCycle(m, n - 1);
    Discarding([&] { RunCycle(m); });
    if (cancelled_.load()) break;
    if (n % request_.every != 0) continue;
    result_ = video.AddFrame(m.canvas);
    if (result_ && track)
      result_ = track->SoundUpTo(n / request_.every - 1,
                                 [&](const float* samples, int count) { return video.AddSound(samples, count); });
    if (!result_) break;
    framesDone_.fetch_add(1);
  }
  {
    std::lock_guard lock(mu_);
    cycleCancel_ = nullptr;
  }
  if (cancelled_.load())
    result_ = FileResult::Fail({});
  else if (result_)
    result_ = video.Finish();
}

}  // namespace vm
