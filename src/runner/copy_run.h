#pragma once
// A copy of a module, opened from the bytes Save Module writes, run on a
// thread of its own for a number of cycles while the window's module runs on
// untouched; after every `every`-th cycle its canvas goes to a frame sink (a
// video encoder, say) on that thread. The copy starts afresh from the saved
// state with its own seed for every reseed from the clock, and writes nothing
// else (no automatic image series, no wallpaper). Cancel from any thread
// abandons a long cycle; the sink is then not finished.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_io.h"

namespace vm {

class Canvas;
class CycleCancel;
class THost;
struct Module;

struct CopyRunRequest {
  std::string name;              // the module's name in messages
  std::string programDirectory;  // where its data files are looked for
  int cycles = 300;
  int every = 1;  // a frame after cycles every, 2 * every, ...
  std::uint32_t seed = 1;
};

// What the frames go to, called on the copy's thread: open once the module is
// open, a frame after each chosen cycle, finish after the last unless
// cancelled, and close at the very end whatever happened (an unfinished
// output is removed then, before the run says it is done). A failure ends the
// run with it.
struct FrameSink {
  std::function<FileResult(const Module&)> open;
  std::function<FileResult(const Canvas&)> frame;
  std::function<FileResult()> finish;
  std::function<void()> close;
};

class CopyRun {
 public:
  // Starts at once; host (the copy's, outliving the run) and sink are used on
  // the copy's thread only.
  CopyRun(std::vector<std::uint8_t> moduleBytes, CopyRunRequest request, THost& host, FrameSink sink);
  // Cancels and waits.
  ~CopyRun();
  CopyRun(const CopyRun&) = delete;
  CopyRun& operator=(const CopyRun&) = delete;

  // From any thread: the copy stops after the cycle it is in (a long one is
  // abandoned).
  void Cancel();
  bool Done() const { return done_.load(); }
  int FramesDone() const { return framesDone_.load(); }
  int FramesWanted() const { return request_.cycles / request_.every; }
  // Once Done: the result; a cancelled run fails without a message.
  const FileResult& Result() const { return result_; }

 private:
  void Run(const std::vector<std::uint8_t>& moduleBytes, THost& host);

  const CopyRunRequest request_;
  const FrameSink sink_;
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> done_{false};
  std::atomic<int> framesDone_{0};
  std::mutex mu_;
  CycleCancel* cycleCancel_ = nullptr;  // the copy's while it runs; guarded by mu_
  FileResult result_;
  std::thread worker_;  // last: it starts once everything above is set
};

}  // namespace vm
