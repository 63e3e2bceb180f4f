// The cost of a job on the program's worker pool: an empty job, one chunk
// for every thread of the pool (so each helper is woken and waited for),
// timed by the wall clock. The paired reference starts and joins one thread,
// the least a job without a persistent pool pays.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <thread>

#include "paired_ratio.h"
#include "platform/worker_pool.h"

namespace vm {
namespace {

bool NoWork(void*, std::int64_t, std::int64_t) noexcept { return true; }

void EmptyJob(WorkerPool& pool) { pool.ForEachChunk(pool.Helpers() + 1, 1, NoWork, nullptr); }

void BM_EmptyJob(benchmark::State& state) {
  WorkerPool& pool = WorkerPool::Shared();
  EmptyJob(pool);  // the helpers start with the first job
  for (auto _ : state) EmptyJob(pool);
  state.counters["helpers"] = pool.Helpers();
}
BENCHMARK(BM_EmptyJob)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_EmptyJobVsStartingAThread(benchmark::State& state) {
  WorkerPool& pool = WorkerPool::Shared();
  EmptyJob(pool);
  const PairedMedians m = RunPaired(
      state, PairedRatio::TimesReference, [&] { EmptyJob(pool); }, [] { std::thread([] {}).join(); },
      PairedClock::Wall);
  state.counters["job_us"] = m.projectMs * 1000.0;
  state.counters["thread_us"] = m.referenceMs * 1000.0;
}
BENCHMARK(BM_EmptyJobVsStartingAThread)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vm
