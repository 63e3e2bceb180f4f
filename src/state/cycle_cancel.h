#pragma once
// Abandoning a cycle that takes too long. The module's owner (the runner)
// sets a deadline when a command must take effect soon (Stop, New, Open,
// closing); the drawing loops check it every row or every few thousand level
// calls and, once it has passed, throw CycleAbandoned. The exception is no
// factory's error: it escapes the cycle, as any other error escaping a round
// does, and the cycle ends where it was without a message. A cycle that
// finishes before the deadline ends normally, so ordinary modules stop at a
// cycle boundary exactly as without a deadline.
//
// The cycle also says how far it is, for a status that shows a long round.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>

namespace vm {

struct CycleAbandoned {};

class CycleCancel {
 public:
  using Clock = std::chrono::steady_clock;

  // From any thread: the running cycle is abandoned once `at` has passed.
  void AbandonAt(Clock::time_point at) { deadline_.store(at.time_since_epoch().count(), std::memory_order_relaxed); }
  // The same, unless an earlier deadline is already set.
  void AbandonBy(Clock::time_point at) {
    const std::int64_t wanted = at.time_since_epoch().count();
    std::int64_t current = deadline_.load(std::memory_order_relaxed);
    while (wanted < current && !deadline_.compare_exchange_weak(current, wanted, std::memory_order_relaxed)) {
    }
  }
  // No deadline (the owner calls this between cycles).
  void Clear() { deadline_.store(kNone, std::memory_order_relaxed); }
  bool DeadlinePassed() const {
    const std::int64_t d = deadline_.load(std::memory_order_relaxed);
    return d != kNone && Clock::now().time_since_epoch().count() >= d;
  }
  // The check the drawing loops make.
  void ThrowIfAbandoned() const {
    if (DeadlinePassed()) throw CycleAbandoned{};
  }

 private:
  static constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();
  std::atomic<std::int64_t> deadline_{kNone};
};

// Where the cycle is, written by the cycle driver and read from any thread.
// Zero counts mean "not known".
struct CycleProgress {
  std::atomic<int> factory{0}, factories{0};  // factory taking its turn, 1-based, of the list
  std::atomic<int> round{0}, rounds{0};       // its drawing round, 1-based, of DrawsPerCycle
};

}  // namespace vm
