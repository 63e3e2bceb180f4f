#pragma once
// A progress bar of a render on stderr: "cycle n of N" (or, for a render
// that follows a sound track, the track's time: "track 0:12 of 3:05"), the
// rate and the time left, redrawn in place at most ten times a second. It is drawn only on a
// terminal; a render whose stderr is a file or a pipe (a batch, a test) gets
// its messages alone.

#include <chrono>
#include <cstdio>

namespace vm {

class ProgressBar {
 public:
  // cyclesPerTrackSecond > 0: the bar counts the track's time, that many
  // cycles a second of it.
  ProgressBar(std::FILE* out, long long total, long long cyclesPerTrackSecond = 0);
  // Ends the bar's line.
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void Update(long long done);

 private:
  void Draw(long long done);

  std::FILE* out_;
  long long total_;
  long long cyclesPerTrackSecond_;
  bool shown_ = false;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point start_, lastDraw_;
};

}  // namespace vm
