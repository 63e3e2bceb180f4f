#pragma once
// A factory's settings tried out before they are kept: one copy of the
// factory runs alone in a module of its own, on a runner of its own, from
// cycle 0 for a few hundred cycles, on a canvas of the live module's size.
// The live module is only read, once, when the scene is taken; the preview
// never writes files (no auto-save, no wallpaper) and talks to no user.

#include <memory>
#include <string>

#include "model/records.h"
#include "platform/silent_host.h"
#include "runner/module_runner.h"
#include "state/interactive.h"

namespace vm {

struct Module;
struct TFactory;

// How long one preview runs: long enough for a picture to form, short enough
// to leave the processor alone while the dialog stays open.
constexpr int kPreviewCycles = 300;

// What a preview takes from the live module: the canvas size, where the
// factory stands on it, the factory's record, and what its values read
// (interactive bars, master colours, the module's own settings).
struct FactoryPreviewScene {
  int CanvasWidth = 0, CanvasHeight = 0;
  int FactoryX = 0, FactoryY = 0;  // the factory position, canvas coordinates
  std::shared_ptr<const TFactoryRecord> Record;
  TModuleHeader Header{};
  TModuleTrailer Trailer{};
  InteractiveState Interactive;
  std::string ProgramDirectory;
  std::string ModuleFileName;
};

// Read from the module in the caller's exclusive use (a stopped, borrowed one).
FactoryPreviewScene TakePreviewScene(const Module& m, const TFactory& factory);

class FactoryPreview {
 public:
  explicit FactoryPreview(FactoryPreviewScene scene);
  // The runner's commands read the scene where it is.
  FactoryPreview(const FactoryPreview&) = delete;
  FactoryPreview& operator=(const FactoryPreview&) = delete;
  const FactoryPreviewScene& Scene() const { return scene_; }

  // Runs `record` alone from cycle 0; a preview of another record starts
  // over (the running cycle is abandoned within the runner's grace time); the
  // same record again changes nothing.
  void Show(const TFactoryRecord& record);
  // Ends the preview; nothing runs afterwards until the next Show.
  void Stop();
  bool Active() const { return runner_ != nullptr; }
  // How many different records have been shown.
  int Starts() const { return starts_; }

  // Front end thread, while active: serves the preview module's host
  // requests (all dropped) and hands over the picture when it changed.
  template <class Take>
  bool TakeFrame(Take&& take) {
    if (!runner_) return false;
    runner_->Service();
    return runner_->Frame().TakeChanges(std::forward<Take>(take));
  }
  // Cycles run by the current preview runner (any thread).
  long long CyclesRun() const { return runner_ ? runner_->CyclesRun() : 0; }

 private:
  FactoryPreviewScene scene_;
  SilentHost host_;
  std::unique_ptr<TFactoryRecord> shown_;
  std::unique_ptr<ModuleRunner> runner_;
  int starts_ = 0;
};

}  // namespace vm
