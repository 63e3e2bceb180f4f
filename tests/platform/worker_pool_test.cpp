#include "platform/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace vm {
namespace {

// Each call marks the indices of its chunk; any index marked twice or not at
// all shows a chunk lost or handed out twice.
struct Marks {
  std::vector<std::atomic<int>> hits;
  std::atomic<int> inside{0}, chunks{0};

  explicit Marks(std::int64_t n) : hits(static_cast<std::size_t>(n)) {}
  static bool Mark(void* context, std::int64_t begin, std::int64_t end) noexcept {
    Marks& m = *static_cast<Marks*>(context);
    m.inside.fetch_add(1);
    m.chunks.fetch_add(1);
    for (std::int64_t k = begin; k < end; ++k) m.hits[static_cast<std::size_t>(k)].fetch_add(1);
    m.inside.fetch_sub(1);
    return true;
  }
  bool EachOnce() const {
    for (const auto& h : hits)
      if (h.load() != 1) return false;
    return true;
  }
};

TEST(WorkerPool, EveryIndexRunsOnceWhateverTheSplit) {
  struct Case {
    unsigned helpers;
    std::int64_t n, chunk;
    bool share;
  };
  const Case cases[] = {{0, 1000, 64, true},    {1, 1000, 64, true}, {3, 1, 64, true},        {3, 64, 64, true},
                        {3, 65, 64, true},      {3, 10007, 1, true}, {8, 100000, 4096, true}, {8, 100000, 4096, false},
                        {15, 4095, 4096, true}, {2, 12345, 7, true}};
  for (const Case& c : cases) {
    WorkerPool pool(c.helpers);
    Marks marks(c.n);
    EXPECT_TRUE(pool.ForEachChunk(c.n, c.chunk, Marks::Mark, &marks, c.share));
    EXPECT_TRUE(marks.EachOnce()) << c.helpers << " helpers, " << c.n << " in chunks of " << c.chunk;
    EXPECT_EQ(marks.chunks.load(), (c.n + c.chunk - 1) / c.chunk);
    // Nothing of the job runs once the call has returned.
    EXPECT_EQ(marks.inside.load(), 0);
  }
  WorkerPool pool(2);
  EXPECT_TRUE(pool.ForEachChunk(0, 16, Marks::Mark, nullptr));
}

// Modules post jobs at once from threads of their own, on one pool: each gets
// all of its indices, and each job's context (on its thread's stack) is left
// alone once its call returns.
TEST(WorkerPool, JobsPostedAtOnceFromSeveralThreadsEachRunWhole) {
  WorkerPool pool(4);
  std::atomic<int> failures{0};
  std::vector<std::thread> posters;
  for (int t = 0; t < 8; ++t)
    posters.emplace_back([&, t] {
      for (int round = 0; round < 40; ++round) {
        Marks marks(5000 + 37 * t + round);
        const bool whole = pool.ForEachChunk(static_cast<std::int64_t>(marks.hits.size()), 97, Marks::Mark, &marks);
        if (!whole || !marks.EachOnce() || marks.inside.load() != 0) failures.fetch_add(1);
      }
    });
  for (std::thread& t : posters) t.join();
  EXPECT_EQ(failures.load(), 0);
}

// A chunk that says stop: the call reports it, and no chunk starts after the
// stop is seen (the helpers may be inside chunks they took before it).
TEST(WorkerPool, AChunkThatStopsEndsTheJob) {
  WorkerPool pool(3);
  struct Stopper {
    std::atomic<int> started{0};
    static bool Run(void* context, std::int64_t begin, std::int64_t) noexcept {
      Stopper& s = *static_cast<Stopper*>(context);
      s.started.fetch_add(1);
      return begin < 50;
    }
  } stopper;
  EXPECT_FALSE(pool.ForEachChunk(100000, 1, Stopper::Run, &stopper));
  EXPECT_LT(stopper.started.load(), 50 + 1 + 3 + 1000) << "chunks went on well after the stop";
  Stopper alone;
  EXPECT_FALSE(pool.ForEachChunk(100000, 1, Stopper::Run, &alone, false));
  EXPECT_EQ(alone.started.load(), 51);
}

// A job whose chunks each hold their thread until the test releases them (or
// 20 s pass, so that a failing test ends).
struct Blocking {
  std::atomic<int> entered{0};
  std::atomic<bool> release{false};
  static bool Run(void* context, std::int64_t, std::int64_t) noexcept {
    Blocking& b = *static_cast<Blocking*>(context);
    b.entered.fetch_add(1);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!b.release.load() && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
    return true;
  }
};

// Every helper is busy with a long job of one module: another module's job
// still runs, on its own thread, and returns without waiting for the first.
TEST(WorkerPool, AJobDoesNotWaitForHelpersBusyElsewhere) {
  WorkerPool pool(2);
  Blocking blocking;
  std::thread first([&] { pool.ForEachChunk(3, 1, Blocking::Run, &blocking); });
  while (blocking.entered.load() < 3) std::this_thread::yield();  // the poster and both helpers are held
  Marks marks(10000);
  EXPECT_TRUE(pool.ForEachChunk(10000, 100, Marks::Mark, &marks));
  EXPECT_TRUE(marks.EachOnce());
  EXPECT_FALSE(blocking.release.load());
  blocking.release.store(true);
  first.join();
}

// Many modules posting at once on a pool whose helpers outnumber its thread
// limit: a helper works only while fewer threads than the limit work, so
// helpers inside chunks never reach the limit (each one's poster counts).
TEST(WorkerPool, HelpersNeverOutnumberTheProcessorsLeftFree) {
  constexpr unsigned kLimit = 3;
  WorkerPool pool(6, kLimit);
  EXPECT_EQ(pool.ThreadLimit(), kLimit);
  struct Counting {
    std::atomic<int>& helpersInside;
    std::atomic<int>& mostHelpers;
    std::thread::id poster;
    static bool Run(void* context, std::int64_t, std::int64_t) noexcept {
      Counting& c = *static_cast<Counting*>(context);
      const bool helper = std::this_thread::get_id() != c.poster;
      if (helper) {
        const int now = c.helpersInside.fetch_add(1) + 1;
        for (int seen = c.mostHelpers.load(); now > seen && !c.mostHelpers.compare_exchange_weak(seen, now);) {
        }
      }
      std::this_thread::yield();
      if (helper) c.helpersInside.fetch_sub(1);
      return true;
    }
  };
  std::atomic<int> helpersInside{0}, mostHelpers{0};
  std::vector<std::thread> posters;
  for (int t = 0; t < 5; ++t)
    posters.emplace_back([&] {
      Counting c{helpersInside, mostHelpers, std::this_thread::get_id()};
      for (int round = 0; round < 60; ++round) pool.ForEachChunk(200, 1, Counting::Run, &c);
    });
  for (std::thread& t : posters) t.join();
  EXPECT_LE(mostHelpers.load(), static_cast<int>(kLimit) - 1);
}

// While a job holds the limit, a second module's job runs on its own thread
// alone; once the first job ends, helpers take the chunks of the next again.
TEST(WorkerPool, AJobPostedAtTheLimitRunsOnItsPosterAndHelpersReturnAfter) {
  WorkerPool pool(4, 3);
  Blocking blocking;
  std::thread first([&] { pool.ForEachChunk(6, 1, Blocking::Run, &blocking); });
  while (blocking.entered.load() < 3) std::this_thread::yield();  // the poster and two helpers hold the limit
  struct Threads {
    std::mutex mutex;
    std::vector<std::thread::id> ids;
    static bool Run(void* context, std::int64_t, std::int64_t) noexcept {
      Threads& t = *static_cast<Threads*>(context);
      const std::lock_guard lock(t.mutex);
      t.ids.push_back(std::this_thread::get_id());
      return true;
    }
  } second;
  EXPECT_TRUE(pool.ForEachChunk(400, 1, Threads::Run, &second));
  for (const std::thread::id id : second.ids) ASSERT_EQ(id, std::this_thread::get_id());
  EXPECT_EQ(blocking.entered.load(), 3);
  blocking.release.store(true);
  first.join();
  EXPECT_EQ(blocking.entered.load(), 6);
}

}  // namespace
}  // namespace vm
