#include "draw/escape_time.h"

#include <atomic>
#include <system_error>
#include <thread>

namespace vm {
namespace {

// Below this many pixels, starting threads costs more than it saves.
constexpr std::int64_t kMinParallelPixels = 16384;
// Threads take chunks of this size in turn, so a thread that drew the cheap
// part of a fractal helps with the expensive part.
constexpr std::int64_t kChunkPixels = 4096;
constexpr unsigned kMaxThreads = 16;

}  // namespace

void ParallelRanges(std::int64_t n, void (*work)(void*, std::int64_t, std::int64_t), void* context,
                    const CycleCancel& cancel) {
  const unsigned threads =
      n < kMinParallelPixels ? 1u : std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
  std::atomic<std::int64_t> next{0};
  std::atomic<bool> abandoned{false};
  // The worker threads must not throw: the first to see the deadline passed
  // stops them all, and the calling thread throws once they have ended.
  auto worker = [&] {
    while (!abandoned.load(std::memory_order_relaxed)) {
      const std::int64_t begin = next.fetch_add(kChunkPixels);
      if (begin >= n) return;
      if (cancel.DeadlinePassed()) {
        abandoned.store(true, std::memory_order_relaxed);
        return;
      }
      work(context, begin, std::min(n, begin + kChunkPixels));
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(threads - 1);
  try {
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
  } catch (const std::system_error&) {
    // Fewer helpers than hoped: the calling thread takes what they leave.
  }
  worker();
  for (std::thread& t : pool) t.join();
  if (abandoned.load(std::memory_order_relaxed)) throw CycleAbandoned{};
}

}  // namespace vm
