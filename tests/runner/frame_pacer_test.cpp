// The frame pacer: a module publishing at any rate is shown at up to the
// display's rate, on a simulated clock, with the real published frame between
// the runner and the pacer; once frames stop, the timer stops.

#include "runner/frame_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "canvas/canvas.h"
#include "runner/published_frame.h"

namespace vm::test {
namespace {

using Micros = std::int64_t;
constexpr Micros kSecond = 1'000'000;

// A repeating timer on the simulated clock.
struct SimulatedTicker : FramePacer::Ticker {
  explicit SimulatedTicker(Micros interval, const Micros& now) : interval(interval), now(now) {}
  void Start() override {
    active = true;
    next = now + interval;
  }
  void Stop() override { active = false; }
  bool Active() const override { return active; }
  Micros interval;
  const Micros& now;
  bool active = false;
  Micros next = 0;
};

struct Shown {
  int presented = 0;
  bool tickerActiveAtEnd = false;
};

// One simulated span in which the module publishes `cycles` frames a second
// for `publishing` microseconds, on a display of `hz` refreshes a second.
Shown Simulate(int cycles, int hz, Micros publishing, Micros span) {
  Canvas canvas;
  canvas.CreateImageBuffer(0, 8, 8);
  PublishedFrame frame;
  Micros now = 0;
  SimulatedTicker ticker(kSecond / hz, now);
  Shown run;
  FramePacer pacer(ticker, [&] { return frame.TakeChanges([&](const FrameImage&, FrameRect) { ++run.presented; }); });
  const Micros cycle = kSecond / cycles;
  Micros nextPublish = cycle;
  while (true) {
    const Micros publishAt = nextPublish < publishing ? nextPublish : span;
    const Micros tickAt = ticker.active ? ticker.next : span;
    now = std::min(publishAt, tickAt);
    if (now >= span) break;
    // A cycle ending on a tick is published first, as its frame is ready then.
    if (publishAt <= tickAt) {
      if (frame.Publish(canvas, 0, 0, 7, 7)) pacer.FrameReady();
      nextPublish += cycle;
    } else {
      ticker.next += ticker.interval;
      pacer.Tick();
    }
  }
  run.tickerActiveAtEnd = ticker.active;
  return run;
}

TEST(FramePacer, ShowsEveryCycleUpToTheDisplaysRate) {
  struct Case {
    int cycles, hz, shown;
  };
  const Case cases[] = {
      {96, 60, 60},  // a full-canvas filter faster than the display
      {30, 60, 30},  // slower than the display: every cycle, each at once
      {60, 60, 60},  // cycles and refreshes in step
      {1000, 144, 144}, {59, 60, 59},
  };
  for (const Case& c : cases) {
    const Shown run = Simulate(c.cycles, c.hz, kSecond, kSecond);
    // The clock is simulated: the count is exact.
    EXPECT_EQ(run.presented, c.shown) << c.cycles << " cycles a second at " << c.hz << " Hz";
  }
}

TEST(FramePacer, TheTimerStopsWhenFramesStopAndAFrameAfterwardsIsShownAtOnce) {
  const Shown run = Simulate(96, 60, kSecond / 2, kSecond);
  EXPECT_FALSE(run.tickerActiveAtEnd);
  // Half a second at 60 Hz (30 ticks), and the first frame shown at once
  // rather than on a tick.
  EXPECT_EQ(run.presented, 31);

  Canvas canvas;
  canvas.CreateImageBuffer(0, 4, 4);
  PublishedFrame frame;
  Micros now = 0;
  SimulatedTicker ticker(kSecond / 60, now);
  int presented = 0;
  FramePacer pacer(ticker, [&] { return frame.TakeChanges([&](const FrameImage&, FrameRect) { ++presented; }); });
  ASSERT_TRUE(frame.Publish(canvas, 0, 0, 1, 1));
  pacer.FrameReady();
  EXPECT_EQ(presented, 1);  // no wait for a tick after a quiet spell
  EXPECT_TRUE(ticker.active);
  pacer.FrameReady();  // a wake for something else while the timer runs
  EXPECT_EQ(presented, 1);
  pacer.Tick();
  EXPECT_FALSE(ticker.active);
  pacer.FrameReady();  // woken with no frame waiting: nothing to show, no timer
  EXPECT_EQ(presented, 1);
  EXPECT_FALSE(ticker.active);
}

}  // namespace
}  // namespace vm::test
