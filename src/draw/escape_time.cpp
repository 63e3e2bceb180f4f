#include "draw/escape_time.h"

#include "platform/worker_pool.h"

namespace vm {
namespace {

// Below this many pixels, waking helpers costs more than it saves.
constexpr std::int64_t kMinParallelPixels = 16384;
// Threads take chunks of this size in turn, so a thread that drew the cheap
// part of a fractal helps with the expensive part.
constexpr std::int64_t kChunkPixels = 4096;

struct Ranges {
  void (*work)(void*, std::int64_t, std::int64_t) noexcept;
  void* context;
  const CycleCancel& cancel;
};

// A chunk starts only while the cycle's deadline has not passed.
bool RunRange(void* context, std::int64_t begin, std::int64_t end) noexcept {
  const Ranges& r = *static_cast<const Ranges*>(context);
  if (r.cancel.DeadlinePassed()) return false;
  r.work(r.context, begin, end);
  return true;
}

}  // namespace

void ParallelRanges(std::int64_t n, void (*work)(void*, std::int64_t, std::int64_t) noexcept, void* context,
                    const CycleCancel& cancel) {
  Ranges ranges{work, context, cancel};
  if (!WorkerPool::Shared().ForEachChunk(n, kChunkPixels, RunRange, &ranges, n >= kMinParallelPixels))
    throw CycleAbandoned{};
}

}  // namespace vm
