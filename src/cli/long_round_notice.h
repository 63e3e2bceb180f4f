#pragma once
// A renderer running a module whose drawing round takes minutes says so on
// stderr, once for that round, so that a user waiting on a silent program
// knows why: a watch thread reads where the cycle is (Module::Progress,
// atomic counts the cycle driver writes) and nothing else, so the render's
// outputs stay byte for byte what they would be without it.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

namespace vm {

struct Module;

class LongRoundNotice {
 public:
  // Watches m's cycles; a round running longer than `limit` gets one line on
  // err. A zero limit watches nothing.
  LongRoundNotice(const Module& m, std::FILE* err, std::chrono::milliseconds limit);
  ~LongRoundNotice();
  LongRoundNotice(const LongRoundNotice&) = delete;
  LongRoundNotice& operator=(const LongRoundNotice&) = delete;

  // The render loop says which cycle runs (1-based), and when none does.
  void CycleStarted(long long cycle) { cycle_.store(cycle, std::memory_order_relaxed); }
  void CycleEnded() { cycle_.store(0, std::memory_order_relaxed); }

 private:
  void Watch();

  const Module& module_;
  std::FILE* err_;
  std::chrono::milliseconds limit_;
  std::atomic<long long> cycle_{0};
  std::mutex mu_;
  std::condition_variable cv_;
  bool quit_ = false;
  std::thread thread_;
};

}  // namespace vm
