/*
 * Carries a module's requests from the worker to the front end's thread through one queue guarded
 * by the runner's mutex. Requests without an answer are queued and the worker goes on; those with
 * one block it until the front end has run them or Release ends the wait. On the front end's
 * thread itself both kinds run directly, after whatever is already queued.
 */
#include "runner/runner_host.h"

#include <condition_variable>
#include <memory>

#include "runner/module_runner.h"
#include "state/module.h"

namespace vm {

bool RunnerHost::OnFrontThread() const { return std::this_thread::get_id() == runner_.frontThread_; }

void RunnerHost::Queue(std::function<void()> request) {
  if (OnFrontThread()) {
    // The front end has borrowed the module: what the worker queued before
    // comes first.
    RunQueued();
    request();
    return;
  }
  {
    std::lock_guard lock(runner_.mu_);
    if (released_) return;
    queue_.push_back(std::move(request));
  }
  runner_.Wake();
}

void RunnerHost::RunQueued() {
  for (;;) {
    std::function<void()> request;
    {
      // The lock covers only taking the view and the request; the request runs without it, because
      // an awaited one locks the same mutex again to report that it is done.
      std::lock_guard lock(runner_.mu_);
      runner_.TakeViewLocked();
      if (queue_.empty()) return;
      request = std::move(queue_.front());
      queue_.pop_front();
    }
    request();
  }
}

void RunnerHost::Release() {
  std::lock_guard lock(runner_.mu_);
  released_ = true;
  // Queued closures refer to locals of callers blocked in Await, so they are dropped under the
  // same lock that lets those callers go.
  queue_.clear();
  runner_.answered_.notify_all();
}

void RunnerHost::Await(const std::function<void()>& request) {
  // Waiting here would deadlock, since this is the thread that serves the queue.
  if (OnFrontThread()) {
    RunQueued();
    request();
    return;
  }
  auto done = std::make_shared<bool>(false);
  {
    std::lock_guard lock(runner_.mu_);
    if (released_) return;
    queue_.push_back([this, &request, done] {
      request();
      // Setting the flag under the mutex keeps the notification from falling between the waiter's
      // check and its sleep.
      std::lock_guard answered(runner_.mu_);
      *done = true;
      runner_.answered_.notify_all();
    });
  }
  runner_.Wake();
  std::unique_lock lock(runner_.mu_);
  runner_.answered_.wait(lock, [&] { return *done || released_; });
}

void RunnerHost::ShowMessage(std::string_view text, std::string_view caption) {
  Await([&] { runner_.frontHost_.ShowMessage(text, caption); });
}

void RunnerHost::ShowDetailedMessage(std::string_view text, std::string_view caption, std::string_view detail) {
  Await([&] { runner_.frontHost_.ShowDetailedMessage(text, caption, detail); });
}

void RunnerHost::PresentRect(const Canvas& canvas, int x1, int y1, int x2, int y2) {
  // Three rectangles presented before the front end takes the frame cause one wake: the first
  // finds it clean, the other two only add to the change.
  if (runner_.frame_.Publish(canvas, x1, y1, x2, y2)) runner_.Wake();
}

void RunnerHost::ClientSize(int& width, int& height) {
  Await([&] { runner_.frontHost_.ClientSize(width, height); });
}

void RunnerHost::InvalidateWindow() {
  // The picture is published first, so it is in place when the queued request runs.
  if (runner_.frame_.PublishWhole(runner_.module_->canvas)) runner_.Wake();
  Queue([this] { runner_.frontHost_.InvalidateWindow(); });
}

ClockTime RunnerHost::Now() { return runner_.frontHost_.Now(); }

void RunnerHost::SetCaption(std::string_view caption) {
  // The text is copied because the caller's view may no longer be valid when the request runs.
  Queue([this, text = std::string(caption)] { runner_.frontHost_.SetCaption(text); });
}

void RunnerHost::FactoriesChanged() {
  Queue([this] { runner_.frontHost_.FactoriesChanged(); });
}

void RunnerHost::InteractiveChanged() {
  Queue([this] { runner_.frontHost_.InteractiveChanged(); });
}

void RunnerHost::SetAutoResetTimer(int intervalMs) {
  Queue([this, intervalMs] { runner_.frontHost_.SetAutoResetTimer(intervalMs); });
}

void RunnerHost::TraceLineAdded(std::string_view line) {
  Queue([this, text = std::string(line)] { runner_.frontHost_.TraceLineAdded(text); });
}

void RunnerHost::RepaintTrace() {
  Queue([this] { runner_.frontHost_.RepaintTrace(); });
}

bool RunnerHost::LoadBitmap(const std::string& path, LoadedBitmap& out) {
  return runner_.frontHost_.LoadBitmap(path, out);
}

std::string RunnerHost::PickImageFile() {
  // Stays empty if the runner is released before an answer comes.
  std::string picked;
  Await([&] { picked = runner_.frontHost_.PickImageFile(); });
  return picked;
}

std::string RunnerHost::WallpaperDirectory() {
  std::string folder;
  Await([&] { folder = runner_.frontHost_.WallpaperDirectory(); });
  return folder;
}

void RunnerHost::InstallWallpaper(const std::string& path) {
  Queue([this, path] { runner_.frontHost_.InstallWallpaper(path); });
}

bool RunnerHost::AutoSavesPng() { return runner_.frontHost_.AutoSavesPng(); }

FileResult RunnerHost::WritePng(const Canvas& canvas, const std::string& path) {
  return runner_.frontHost_.WritePng(canvas, path);
}

}  // namespace vm
