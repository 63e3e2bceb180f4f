#include "runner/preview_workers.h"

#include <algorithm>

#include "engine/preview_run.h"
#include "state/module.h"

namespace vm {

PreviewWorkers::PreviewWorkers(int count, int threads, Job job) : count_(count), job_(std::move(job)) {
  for (int i = 0; i < std::max(threads, 1); ++i) workers_.emplace_back([this] { Work(); });
}

PreviewWorkers::~PreviewWorkers() {
  {
    std::lock_guard lock(runningMutex_);
    stop_ = true;
    for (Module* m : running_) m->Cancel.AbandonAt(CycleCancel::Clock::now());
  }
  for (std::thread& t : workers_) t.join();
}

bool PreviewWorkers::Draw(Module& m, int cycles, CycleCancel::Clock::duration limit) {
  {
    // Under the lock with the destructor's: a run either starts before the
    // stop, and is abandoned by it, or not at all.
    std::lock_guard lock(runningMutex_);
    if (stop_) return false;
    running_.push_back(&m);
  }
  RunPreview(m, cycles, CycleCancel::Clock::now() + limit);
  std::lock_guard lock(runningMutex_);
  running_.erase(std::find(running_.begin(), running_.end(), &m));
  return !stop_;
}

void PreviewWorkers::Work() {
  for (int index = next_++; index < count_ && !stop_; index = next_++) job_(index, *this);
}

}  // namespace vm
