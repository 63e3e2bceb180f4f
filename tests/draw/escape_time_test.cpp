#include "draw/escape_time.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "draw/fractal_numbers.h"

namespace vm {
namespace {

using Fed = std::vector<std::tuple<int, int, int>>;

template <class CountFn>
Fed FeedOf(int columns, int rows, CountFn count, CountPath path) {
  const CycleCancel noDeadline;
  Fed fed;
  ForEachEscapeCount(
      columns, rows, count, [&](int c, int r, int n) { fed.emplace_back(c, r, n); }, noDeadline, path);
  return fed;
}

TEST(EscapeTime, ThePlainPathFeedsColumnsOuterRowsInner) {
  const Fed fed = FeedOf(
      2, 3, [](int c, int r) { return 10 * c + r; }, CountPath::Plain);
  EXPECT_EQ(fed, (Fed{{0, 0, 0}, {0, 1, 1}, {0, 2, 2}, {1, 0, 10}, {1, 1, 11}, {1, 2, 12}}));
}

// Sizes below and above the threaded threshold and across block boundaries.
TEST(EscapeTime, TheParallelPathFeedsWhatThePlainLoopFeeds) {
  const std::pair<int, int> sizes[] = {{1, 1}, {7, 5}, {300, 200}, {1, 70000}, {1500, 1000}};
  for (auto [columns, rows] : sizes) {
    auto count = [](int c, int r) { return (c * 7 + r * 13) % 256; };
    EXPECT_EQ(FeedOf(columns, rows, count, CountPath::Parallel), FeedOf(columns, rows, count, CountPath::Plain))
        << columns << " x " << rows;
  }
}

TEST(EscapeTime, MandelbrotCountsAreTheSameOnEveryThread) {
  auto mandelbrot = [](int c, int r) { return EscapeCount(0.0, 0.0, c * (3.0 / 400) - 2.25, r * (3.0 / 300) - 1.5); };
  EXPECT_EQ(FeedOf(400, 300, mandelbrot, CountPath::Parallel), FeedOf(400, 300, mandelbrot, CountPath::Plain));
  const QuadraticMap map = QuadraticMap::FromCode("EFERDFESAAEF");
  auto quadratic = [&](int c, int r) { return map.EscapeCount(c * 0.05f - 5.0f, 5.0f - r * 0.05f); };
  EXPECT_EQ(FeedOf(200, 200, quadratic, CountPath::Parallel), FeedOf(200, 200, quadratic, CountPath::Plain));
}

TEST(EscapeTime, AnEmptyRectangleFeedsNothing) {
  EXPECT_TRUE(FeedOf(
                  0, 5, [](int, int) { return 1; }, CountPath::Parallel)
                  .empty());
  EXPECT_TRUE(FeedOf(
                  5, -1, [](int, int) { return 1; }, CountPath::Parallel)
                  .empty());
}

TEST(EscapeTime, APassedDeadlineFeedsNothing) {
  CycleCancel cancel;
  cancel.AbandonAt(CycleCancel::Clock::now());
  for (const CountPath path : {CountPath::Plain, CountPath::Parallel}) {
    for (auto [columns, rows] : {std::pair{7, 5}, {300, 200}}) {
      Fed fed;
      EXPECT_THROW(ForEachEscapeCount(
                       columns, rows, [](int, int) { return 1; },
                       [&](int c, int r, int n) { fed.emplace_back(c, r, n); }, cancel, path),
                   CycleAbandoned);
      EXPECT_TRUE(fed.empty()) << columns << " x " << rows;
    }
  }
}

// The deadline passes after a thousand counts of the first block of a
// million: no thread goes on to finish the block, and none of it is fed.
TEST(EscapeTime, TheThreadsStopCountingSoonAfterTheDeadlinePasses) {
  CycleCancel cancel;
  std::atomic<int> counted{0};
  auto count = [&](int, int) {
    if (counted.fetch_add(1) == 1000) cancel.AbandonAt(CycleCancel::Clock::now());
    return 1;
  };
  Fed fed;
  EXPECT_THROW(
      ForEachEscapeCount(
          2000, 2000, count, [&](int c, int r, int n) { fed.emplace_back(c, r, n); }, cancel, CountPath::Parallel),
      CycleAbandoned);
  EXPECT_LT(counted.load(), kCountBlockPixels / 4);
  EXPECT_TRUE(fed.empty());
}

// Modules count at once on threads of their own, sharing the worker pool;
// one of them is abandoned partway. Each of the others feeds what its plain
// loop feeds, whatever share of the pool it got.
TEST(EscapeTime, ModulesCountingAtOnceFeedWhatThePlainLoopFeeds) {
  auto viewOf = [](int t) {
    return
        [t](int c, int r) { return EscapeCount(0.0, 0.0, c * (3.0 / 301) - 2.25 + t * 0.01, r * (3.0 / 203) - 1.5); };
  };
  std::vector<Fed> want;
  for (int t = 0; t < 8; ++t) want.push_back(FeedOf(301, 203, viewOf(t), CountPath::Plain));
  std::vector<Fed> got(8);
  std::atomic<bool> abandonedThrew{false};
  std::vector<std::thread> modules;
  for (int t = 0; t < 8; ++t)
    modules.emplace_back([&, t] {
      for (int round = 0; round < 3; ++round) got[t] = FeedOf(301, 203, viewOf(t), CountPath::Parallel);
    });
  modules.emplace_back([&] {
    CycleCancel cancel;
    std::atomic<int> counted{0};
    try {
      ForEachEscapeCount(
          2000, 2000,
          [&](int, int) {
            if (counted.fetch_add(1) == 5000) cancel.AbandonAt(CycleCancel::Clock::now());
            return 1;
          },
          [](int, int, int) {}, cancel, CountPath::Parallel);
    } catch (const CycleAbandoned&) {
      abandonedThrew = true;
    }
  });
  for (std::thread& m : modules) m.join();
  EXPECT_TRUE(abandonedThrew.load());
  for (int t = 0; t < 8; ++t) EXPECT_EQ(got[t], want[t]) << "module " << t;
}

TEST(EscapeCount, CountsTheEscapingIterate) {
  // c = 0.75: 0.75, 1.3125, 2.4727, 6.864; the test before a fifth step sees
  // 2.4727^2 > 4, so the step that left the circle is the fourth and counts.
  EXPECT_EQ(EscapeCount(0.0, 0.0, 0.75, 0.0), 4);
  EXPECT_EQ(EscapeCount(0.0, 0.0, -0.1, 0.0), kMaxComplexCount);
  EXPECT_EQ(EscapeCount(3.0, 0.0, 0.0, 0.0), 1);
}

}  // namespace
}  // namespace vm
