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
// open (it may change the number of cycles to run, a sound track deciding
// it), beforeCycle (when given) before each cycle with the cycles run so far,
// frame after each chosen cycle with the frame's index from 0, finish after
// the last unless cancelled, and close at the very end whatever happened (an
// unfinished output is removed then, before the run says it is done). A
// failure ends the run with it.
struct FrameSink {
  std::function<FileResult(const Module&, int& cycles)> open;
  std::function<void(Module&, int cyclesRun)> beforeCycle;
  std::function<FileResult(const Canvas&, int frame)> frame;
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
  // Known once the sink is open (it may change the cycles).
  int FramesWanted() const { return framesWanted_.load(); }
  // Once Done: the result; a cancelled run fails without a message.
  const FileResult& Result() const { return result_; }

 private:
  void Run(const std::vector<std::uint8_t>& moduleBytes, THost& host);

  const CopyRunRequest request_;
  const FrameSink sink_;
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> done_{false};
  std::atomic<int> framesDone_{0};
  std::atomic<int> framesWanted_;
  std::mutex mu_;
  CycleCancel* cycleCancel_ = nullptr;  // the copy's while it runs; guarded by mu_
  FileResult result_;
  std::thread worker_;  // last: it starts once everything above is set
};

}  // namespace vm
