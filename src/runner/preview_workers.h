#pragma once
// Pictures of many modules drawn at once, off the front end's thread: a few
// workers take the jobs 0 .. count - 1 in turn, and a job draws its module
// with the workers' Draw, a bounded preview run on a module of the job's own. Destroying
// the workers abandons the runs in progress at once (their Draw returns
// false), starts no further job and joins the workers. The gallery's
// thumbnails use it; the job itself (reading files, a cache, handing the
// picture over) is the caller's.

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "state/cycle_cancel.h"

namespace vm {

struct Module;

class PreviewWorkers {
 public:
  // Given the workers, whose Draw it calls (they may start before the
  // constructor has returned).
  using Job = std::function<void(int index, PreviewWorkers& workers)>;

  // Starts `threads` workers (at least one) over `count` jobs.
  PreviewWorkers(int count, int threads, Job job);
  ~PreviewWorkers();
  PreviewWorkers(const PreviewWorkers&) = delete;
  PreviewWorkers& operator=(const PreviewWorkers&) = delete;

  // From a job: runs m as RunPreview does, abandoned early when the workers
  // are destroyed meanwhile. False when stopping (m is then unfinished).
  bool Draw(Module& m, int cycles, CycleCancel::Clock::duration limit);

 private:
  void Work();

  const int count_;
  const Job job_;
  std::atomic<int> next_{0};
  std::atomic<bool> stop_{false};
  std::mutex runningMutex_;
  std::vector<Module*> running_;  // the modules drawing now, guarded by runningMutex_
  std::vector<std::thread> workers_;
};

}  // namespace vm
