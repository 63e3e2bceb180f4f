/*
 * Opens a private module from bytes on a worker thread, runs its cycles and passes chosen canvases
 * to the sink. The sink's open, frame and finish results end up in result_, and the first failure
 * stops the run. Cancellation works through a flag checked around each cycle and a pointer that
 * reaches into the cycle under way.
 */
#include "runner/copy_run.h"

#include <memory>

#include "engine/cycle_driver.h"
#include "engine/module_files.h"
#include "engine/preview_run.h"
#include "engine/run_commands.h"
#include "model/discarding.h"
#include "state/module.h"

namespace vm {

CopyRun::CopyRun(std::vector<std::uint8_t> moduleBytes, CopyRunRequest request, THost& host, FrameSink sink)
    : request_(std::move(request)), sink_(std::move(sink)), framesWanted_(request_.cycles / request_.every) {
  worker_ = std::thread([this, bytes = std::move(moduleBytes), &host] {
    Run(bytes, host);
    // The order matters: done_ is stored last, so a caller that sees Done can read result_ without
    // a lock.
    if (sink_.close) sink_.close();
    done_.store(true);
  });
}

CopyRun::~CopyRun() {
  Cancel();
  worker_.join();
}

void CopyRun::Cancel() {
  // The flag is set before the pointer is looked at: if Run has not registered its module yet, the
  // loop still sees the flag.
  cancelled_.store(true);
  std::lock_guard lock(mu_);
  if (cycleCancel_) cycleCancel_->AbandonAt(CycleCancel::Clock::now());
}

void CopyRun::Run(const std::vector<std::uint8_t>& moduleBytes, THost& host) {
  auto module = std::make_unique<Module>(host);
  Module& m = *module;
  m.ProgramDirectory = request_.programDirectory;
  m.FixedClockSeed = request_.seed;
  if (FileResult r = OpenModuleBytes(m, request_.name, moduleBytes); !r) {
    result_ = r;
    return;
  }
  SilenceAutomaticOutputs(m);
  int cycles = request_.cycles;
  result_ = sink_.open(m, cycles);
  if (!result_) return;
  framesWanted_.store(cycles / request_.every);
  {
    std::lock_guard lock(mu_);
    cycleCancel_ = &m.Cancel;
  }
  Discarding([&] { RunModule(m); });
  for (int n = 1; n <= cycles && m.Running && !cancelled_.load(); ++n) {
    if (sink_.beforeCycle) sink_.beforeCycle(m, n - 1);
    Discarding([&] { RunCycle(m); });
    // A cancelled cycle may have ended partway, so its canvas never reaches the sink.
    if (cancelled_.load()) break;
    if (n % request_.every != 0) continue;
    // With every = 3 and 10 cycles, cycles 3, 6 and 9 become frames 0, 1 and 2.
    result_ = sink_.frame(m.canvas, n / request_.every - 1);
    if (!result_) break;
    framesDone_.fetch_add(1);
  }
  {
    // Cleared under the lock before the module is destroyed, so Cancel cannot reach a dead object.
    std::lock_guard lock(mu_);
    cycleCancel_ = nullptr;
  }
  if (cancelled_.load())
    result_ = FileResult::Fail({});
  else if (result_)
    result_ = sink_.finish();
}

}  // namespace vm
