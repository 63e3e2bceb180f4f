#pragma once
// The host a runner's module talks to. It runs on the runner's worker thread
// (or on the front end's thread while the front end has borrowed the module)
// and hands each request to the front end's own host on the front end's
// thread: requests that answer (a message box, a file picker, the client
// size) wait for the answer; the others are queued in order. The clock,
// bitmap decoding and the PNG auto-save are called directly: a front end's
// host must allow them on any thread. Presented rectangles go into the runner's published frame.

#include <deque>
#include <functional>

#include "platform/host.h"

namespace vm {

class ModuleRunner;

class RunnerHost : public THost {
 public:
  explicit RunnerHost(ModuleRunner& runner) : runner_(runner) {}

  void ShowMessage(std::string_view text, std::string_view caption) override;
  void ShowDetailedMessage(std::string_view text, std::string_view caption, std::string_view detail) override;
  void PresentRect(const Canvas& canvas, int x1, int y1, int x2, int y2) override;
  void ClientSize(int& width, int& height) override;
  void InvalidateWindow() override;
  ClockTime Now() override;
  void SetCaption(std::string_view caption) override;
  void FactoriesChanged() override;
  void InteractiveChanged() override;
  void SetAutoResetTimer(int intervalMs) override;
  void TraceLineAdded(std::string_view line) override;
  void RepaintTrace() override;
  bool LoadBitmap(const std::string& path, LoadedBitmap& out) override;
  std::string PickImageFile() override;
  std::string WallpaperDirectory() override;
  void InstallWallpaper(const std::string& path) override;
  bool AutoSavesPng() override;
  FileResult WritePng(const Canvas& canvas, const std::string& path) override;

  // Queues a request for the front end's thread (no answer awaited).
  void Queue(std::function<void()> request);
  // Runs the queued requests, each with the runner's latest view taken;
  // front end thread only.
  void RunQueued();
  // From now on requests that wait for an answer are answered at once with
  // nothing (the runner is shutting down).
  void Release();

 private:
  friend class ModuleRunner;  // waits on the queue under its own mutex

  // Runs request on the front end's thread and waits until it has run.
  void Await(const std::function<void()>& request);
  bool OnFrontThread() const;

  ModuleRunner& runner_;
  std::deque<std::function<void()>> queue_;  // guarded by the runner's mutex
  bool released_ = false;
};

}  // namespace vm
