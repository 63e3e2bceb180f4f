#include "cli/thumbnail.h"

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "cli/headless_host.h"
#include "engine/module_files.h"
#include "engine/preview_run.h"
#include "qt_support/picture_files.h"
#include "state/module.h"

namespace vm {
namespace {

using Clock = CycleCancel::Clock;

// Ends the process if the run has not finished by the time given: the last
// resort behind the cycle deadline, for work that never reaches a check.
class Watchdog {
 public:
  Watchdog(Clock::time_point giveUpAt, std::FILE* err)
      : thread_([this, giveUpAt, err] {
          std::unique_lock lock(mutex_);
          if (cv_.wait_until(lock, giveUpAt, [this] { return done_; })) return;
          std::fputs("vistamill-render: the module did not stop in time; no thumbnail written\n", err);
          std::fflush(err);
          std::_Exit(1);
        }) {}
  ~Watchdog() { Finish(); }
  void Finish() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool done_ = false;
  std::thread thread_;
};

std::string ProgramDirectory() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("./") : exe.parent_path().string() + "/";
}

}  // namespace

int RenderThumbnail(const RenderOptions& options, HeadlessHost& host, std::FILE* err) {
  const Clock::time_point deadline = Clock::now() + kThumbnailTime;
  host.LimitPictures(kThumbnailPicturePixels);
  auto module = std::make_unique<Module>(host);
  module->ProgramDirectory = ProgramDirectory();
  module->FixedClockSeed = options.seed ? *options.seed : kThumbnailSeed;
  {
    // The watchdog covers the opening too: the time bound holds from the start.
    Watchdog watchdog(deadline + kThumbnailGrace, err);
    if (FileResult r = OpenModuleFileWithin(*module, options.module, kThumbnailModuleBytes); !r) {
      watchdog.Finish();
      std::fprintf(err, "vistamill-render: %s\n", r.message.c_str());
      return 1;
    }
    for (const auto& [bar, pos] : options.interactive) module->Interactive.Position[bar - 1] = pos;
    // The preview writes its picture and nothing else (no image series, no
    // wallpaper), as the window's gallery draws its pictures.
    RunPreview(*module, options.cycles, deadline);
    watchdog.Finish();
  }

  if (FileResult r = WriteCanvasPng(module->canvas, options.out, options.thumbnail); !r) {
    std::fprintf(err, "vistamill-render: %s\n", r.message.c_str());
    return 1;
  }
  return 0;
}

}  // namespace vm
