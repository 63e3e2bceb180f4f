#pragma once
// How fast a runner lets its module's cycles come: as fast as it can, a fixed
// number of cycles a second, or one cycle for each step the user asks for.
// The pace decides only when a cycle runs, never what it does; between paced
// cycles the worker sleeps.

#include <chrono>

namespace vm {

struct CyclePace {
  enum class Kind { Fastest, PerSecond, Step };
  Kind kind = Kind::Fastest;
  int perSecond = 0;  // for PerSecond, at least 1

  static CyclePace Fastest() { return {}; }
  static CyclePace PerSecondOf(int n) { return {Kind::PerSecond, n < 1 ? 1 : n}; }
  static CyclePace Stepped() { return {Kind::Step, 0}; }

  // The time from the start of one paced cycle to the start of the next.
  std::chrono::nanoseconds Interval() const {
    return kind == Kind::PerSecond ? std::chrono::nanoseconds(std::chrono::seconds(1)) / perSecond
                                   : std::chrono::nanoseconds(0);
  }
  // When the cycle after one due at `due` and started at `now` (not before
  // `due`) is due: one interval after this one was; when the cycles have
  // fallen behind (a slow cycle, a run started after a pause) the count starts
  // again from now rather than catching up in a burst.
  template <class TimePoint>
  TimePoint NextCycleAt(TimePoint due, TimePoint now) const {
    const auto interval = std::chrono::duration_cast<typename TimePoint::duration>(Interval());
    return due + interval >= now ? due + interval : now + interval;
  }
  friend bool operator==(const CyclePace&, const CyclePace&) = default;
};

}  // namespace vm
