#include "platform/worker_pool.h"

#if !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <system_error>

namespace vm {
namespace {

constexpr unsigned kMaxHelpers = 15;

// The processors this process may run on: a process confined to a few cores
// (taskset, a container's share) gains nothing from more threads than that.
unsigned UsableProcessors() {
#if defined(__EMSCRIPTEN__)
  // A WebAssembly build has no threads: the calling thread does every chunk.
  return 1;
#else
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
  return std::max(1u, std::thread::hardware_concurrency());
#endif
}

}  // namespace

struct WorkerPool::Job {
  std::int64_t n, chunk;
  ChunkFn work;
  void* context;
  std::atomic<std::int64_t> next{0};
  std::atomic<bool> stopped{false};
  int helpers = 0;  // helpers inside the job, under the pool's mutex

  std::int64_t ChunksLeft() const {
    const std::int64_t left = n - next.load(std::memory_order_relaxed);
    return left > 0 ? (left - 1) / chunk + 1 : 0;
  }

  // Takes chunks until none is left or the job has stopped.
  void RunChunks() {
    while (!stopped.load(std::memory_order_relaxed)) {
      const std::int64_t begin = next.fetch_add(chunk, std::memory_order_relaxed);
      if (begin >= n) return;
      if (!work(context, begin, std::min(n, begin + chunk))) stopped.store(true, std::memory_order_relaxed);
    }
  }
};

WorkerPool& WorkerPool::Shared() {
  const unsigned processors = UsableProcessors();
  static WorkerPool pool(std::min(processors, kMaxHelpers + 1) - 1, processors);
  return pool;
}

WorkerPool::WorkerPool(unsigned helpers, unsigned threadLimit)
    : threadLimit_(threadLimit != 0 ? threadLimit : helpers + 1) {
  helpers_.reserve(helpers);
  try {
    for (unsigned t = 0; t < helpers; ++t) helpers_.emplace_back([this] { HelperLoop(); });
  } catch (const std::system_error&) {
    // Fewer helpers than hoped: the posting threads take what they leave.
  }
}

WorkerPool::~WorkerPool() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  jobPosted_.notify_all();
  for (std::thread& t : helpers_) t.join();
}

void WorkerPool::Unlist(Job* job) {
  const auto at = std::find(open_.begin(), open_.end(), job);
  if (at != open_.end()) open_.erase(at);
}

void WorkerPool::HelperLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    jobPosted_.wait(lock, [this] { return stopping_ || (!open_.empty() && working_ < threadLimit_); });
    if (stopping_) return;
    Job* job = *std::min_element(open_.begin(), open_.end(),
                                 [](const Job* a, const Job* b) { return a->helpers < b->helpers; });
    ++job->helpers;
    ++working_;
    // Helpers are woken in a cascade: each that joins a job with chunks left
    // for more threads wakes two more, while processors are free.
    const bool more = job->ChunksLeft() > job->helpers + 1 && working_ < threadLimit_;
    lock.unlock();
    if (more) {
      jobPosted_.notify_one();
      jobPosted_.notify_one();
    }
    job->RunChunks();
    lock.lock();
    // Every chunk is taken (or the job stopped): no other helper should join.
    Unlist(job);
    --working_;
    // The owner may return as soon as it sees no helper left, so this is the
    // last time this helper touches the job.
    if (--job->helpers == 0) helperLeft_.notify_all();
  }
}

bool WorkerPool::ForEachChunk(std::int64_t n, std::int64_t chunk, ChunkFn work, void* context, bool share) {
  if (n <= 0) return true;
  Job job{n, std::max<std::int64_t>(chunk, 1), work, context};
  const std::int64_t chunks = (n - 1) / job.chunk + 1;
  const bool posted = share && chunks > 1 && !helpers_.empty();
  if (posted) {
    bool free;
    {
      const std::lock_guard lock(mutex_);
      open_.push_back(&job);
      ++working_;  // the caller's own thread, which works whatever the limit
      free = working_ < threadLimit_;
    }
    // One helper is woken; it wakes the next ones if the job is still open
    // when it joins. A short job is done before the first helper is up, so
    // it costs one wake-up and no wait: the caller waits only for helpers
    // that joined.
    if (free) jobPosted_.notify_one();
  }
  job.RunChunks();
  if (posted) {
    std::unique_lock lock(mutex_);
    Unlist(&job);
    --working_;
    // A processor is free again for another module's open job.
    if (!open_.empty()) jobPosted_.notify_one();
    helperLeft_.wait(lock, [&job] { return job.helpers == 0; });
  }
  return !job.stopped.load(std::memory_order_relaxed);
}

}  // namespace vm
