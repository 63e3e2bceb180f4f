#pragma once
// Helper threads shared by every module of the program. A job splits a range
// [0, n) into chunks; the thread that posts it works through the chunks
// itself, and whichever helpers are free take chunks of it too. So a job never
// waits for a pool busy with other modules' jobs (it only goes slower), and
// it returns only once every helper that took one of its chunks has left it:
// nothing of the job, nor what its chunks touch, is used by the pool after the
// call returns. Several threads may post jobs at once; free helpers join the
// open job with the fewest helpers.
//
// The helpers start with the program's first job and are joined when the
// program ends; they sleep while no job is open.
//
// A helper joins a job only while fewer threads than the pool's thread limit
// (the processors, for the program's pool) work on jobs, counting the posting
// threads inside their own: with many modules posting at once (the nine
// breeding variants, the gallery's thumbnails) the helpers fill the
// processors the modules leave free and no more, so they never outnumber the
// cores and slow the modules down. The posting threads always work on their
// own jobs.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace vm {

class WorkerPool {
 public:
  // work(context, begin, end) for one chunk; returning false stops the job:
  // no chunk starts after a helper or the caller has seen the stop. It must
  // not throw, as a helper has nowhere to send an exception.
  using ChunkFn = bool (*)(void* context, std::int64_t begin, std::int64_t end) noexcept;

  // The program's pool: one helper fewer than the processors this process may
  // run on (the calling thread is the last), at most 15, and as many threads
  // working at once as there are processors.
  static WorkerPool& Shared();

  // threadLimit: the most threads working on jobs at once (0: helpers + 1).
  explicit WorkerPool(unsigned helpers, unsigned threadLimit = 0);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  unsigned Helpers() const { return static_cast<unsigned>(helpers_.size()); }
  unsigned ThreadLimit() const { return threadLimit_; }

  // Runs work over [0, n) in chunks of `chunk` pixels (the last one shorter),
  // offering them to the helpers when `share` is set and there is more than
  // one chunk. True when every chunk ran, false when one stopped the job.
  bool ForEachChunk(std::int64_t n, std::int64_t chunk, ChunkFn work, void* context, bool share = true);

 private:
  struct Job;
  void HelperLoop();
  void Unlist(Job* job);  // with mutex_ held

  std::mutex mutex_;
  std::condition_variable jobPosted_, helperLeft_;
  std::vector<Job*> open_;  // jobs with chunks left to take
  unsigned threadLimit_;
  unsigned working_ = 0;  // posting threads inside their shared jobs, and helpers inside one
  bool stopping_ = false;
  std::vector<std::thread> helpers_;
};

}  // namespace vm
