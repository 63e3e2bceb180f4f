/*
 * Passes jobs from Add to the thread in Run through waiting_, with mu_ guarding the shared state
 * and changed_ waking adders, drainers and the worker alike, hence notify_all.
 */
#include "video/serial_worker.h"

namespace vm {

SerialWorker::SerialWorker(std::size_t bound) : bound_(bound < 1 ? 1 : bound), thread_([this] { Run(); }) {}

SerialWorker::~SerialWorker() {
  {
    std::lock_guard lock(mu_);
    stopping_ = true;
    waiting_.clear();
  }
  changed_.notify_all();
  thread_.join();
}

FileResult SerialWorker::Add(std::function<FileResult()> job) {
  std::unique_lock lock(mu_);
  changed_.wait(lock, [this] { return waiting_.size() < bound_ || Failed(); });
  if (Failed()) return result_;
  waiting_.push_back(std::move(job));
  changed_.notify_all();
  return {};
}

FileResult SerialWorker::Drain() {
  std::unique_lock lock(mu_);
  changed_.wait(lock, [this] { return (waiting_.empty() && !running_) || Failed(); });
  // After a failure no job is waiting; the one running may still be ending.
  changed_.wait(lock, [this] { return !running_; });
  return result_;
}

void SerialWorker::Run() {
  std::unique_lock lock(mu_);
  for (;;) {
    changed_.wait(lock, [this] { return !waiting_.empty() || stopping_; });
    if (stopping_) return;
    std::function<FileResult()> job = std::move(waiting_.front());
    waiting_.pop_front();
    running_ = true;
    changed_.notify_all();  // room for the next job
    // Unlocked so that Add can queue more while the job runs; running_ stays true, so Drain still
    // waits for it.
    lock.unlock();
    FileResult r = job();
    lock.lock();
    running_ = false;
    // With the queue cleared and Add refusing, no job runs after the first failure, so result_ is
    // set once.
    if (!r && !Failed()) {
      result_ = std::move(r);
      waiting_.clear();
    }
    changed_.notify_all();
  }
}

}  // namespace vm
