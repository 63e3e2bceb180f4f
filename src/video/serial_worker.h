#pragma once
// Work handed to a thread of its own and done there one job after another,
// in the order handed in, with a bound on the jobs waiting: the thread that
// hands them on runs ahead by at most that many and then waits. The first job
// that fails ends the work; every later one is dropped and the failure is
// what Add and Drain return from then on. (A video's frames go to its encoder
// this way while the module makes the next ones.)

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/file_io.h"

namespace vm {

class SerialWorker {
 public:
  explicit SerialWorker(std::size_t bound);
  // Drops the jobs still waiting and waits for the one running.
  ~SerialWorker();
  SerialWorker(const SerialWorker&) = delete;
  SerialWorker& operator=(const SerialWorker&) = delete;

  // Hands the job on, waiting while `bound` jobs wait; the failure of an
  // earlier job instead (the job is dropped then).
  FileResult Add(std::function<FileResult()> job);
  // Waits until every job handed in is done: the first failure, if any.
  FileResult Drain();

 private:
  void Run();
  bool Failed() const { return !result_; }

  const std::size_t bound_;
  std::mutex mu_;
  std::condition_variable changed_;
  std::deque<std::function<FileResult()>> waiting_;
  bool running_ = false;  // a job is being done
  bool stopping_ = false;
  FileResult result_;   // success until a job fails, then its failure
  std::thread thread_;  // last: it starts once everything above is set
};

}  // namespace vm
