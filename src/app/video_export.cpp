/*
 * Runs a private copy of a module on a worker thread and encodes selected cycles into a video
 * file. The constructor starts the worker, which opens the copy, runs it and writes the frames.
 * The owner's thread follows along through atomics and may read the result once the done flag is
 * set. Cancelling sets a flag checked between cycles and also interrupts the cycle in progress.
 */
#include "app/video_export.h"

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
    : request_(std::move(request)) {
  worker_ = std::thread([this, bytes = std::move(moduleBytes), directory = std::move(programDirectory)] {
    Run(bytes, directory);
    // Set after Run has written result_, so a thread that sees Done() can read Result() without a
    // lock.
    done_.store(true);
  });
}

VideoExport::~VideoExport() {
  Cancel();
  worker_.join();
}

void VideoExport::Cancel() {
  cancelled_.store(true);
  // The lock keeps the module alive during the call: Run must take it to clear the pointer before
  // the module is destroyed. A null pointer means there is no cycle to interrupt, and the flag
  // alone does the work.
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
  VideoEncoder video;
  result_ = video.Open(file, m.canvas.CanvasWidth, m.canvas.CanvasHeight, request_.video);
  if (!result_) return;
  {
    std::lock_guard lock(mu_);
    cycleCancel_ = &m.Cancel;
  }
  Discarding([&] { RunModule(m); });
  for (int n = 1; n <= request_.cycles && m.Running && !cancelled_.load(); ++n) {
    Discarding([&] { RunCycle(m); });
    if (cancelled_.load()) break;
    // With 10 cycles and every = 3, frames follow cycles 3, 6 and 9, which matches FramesWanted()
    // = 10 / 3 = 3.
    if (n % request_.every != 0) continue;
    result_ = video.AddFrame(m.canvas);
    if (!result_) break;
    framesDone_.fetch_add(1);
  }
  {
    std::lock_guard lock(mu_);
    cycleCancel_ = nullptr;
  }
  // Cancellation outranks any other result, and Finish is not called for it.
  if (cancelled_.load())
    result_ = FileResult::Fail({});
  else if (result_)
    result_ = video.Finish();
}

}  // namespace vm
