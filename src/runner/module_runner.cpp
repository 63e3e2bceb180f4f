/*
 * Runs a module on a worker thread while the front end steers it through a command queue and reads
 * published views. The worker loops: it drains the commands, then runs one cycle at the chosen
 * pace or sleeps until something is posted. mu_ guards the queue, pace and fresh view but is
 * released while commands, cycles and hooks run, so posting does not wait for them. Host requests
 * go the other way, and the front thread must serve them through Service or WaitServing.
 */
#include "runner/module_runner.h"

#include "engine/cycle_driver.h"
#include "model/discarding.h"
#include "state/module.h"

namespace vm {
namespace {

using Clock = std::chrono::steady_clock;

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

}  // namespace

ModuleRunner::ModuleRunner(THost& frontHost, std::function<void()> wake, const Command& configure)
    : frontHost_(frontHost),
      wake_(std::move(wake)),
      frontThread_(std::this_thread::get_id()),
      host_(*this),
      module_(std::make_unique<Module>(host_)) {
  // Configuration and the first view happen on the constructing thread; no lock is needed because
  // the worker does not exist yet.
  if (configure) configure(*module_);
  view_ = TakeView(*module_);
  worker_ = std::thread([this] { WorkerLoop(); });
}

ModuleRunner::~ModuleRunner() {
  {
    std::lock_guard lock(mu_);
    // The worker tests quit_ only after draining the queue, so commands already posted still run
    // before the join.
    quit_ = true;
    module_->Cancel.AbandonBy(Clock::now() + kAbandonGrace);
    workCv_.notify_all();
  }
  host_.Release();
  worker_.join();
}

void ModuleRunner::Wake() {
  bool call = false;
  {
    std::lock_guard lock(mu_);
    // Wakes are merged: three before the next Service make one wake_ call. It is made outside mu_,
    // so the callback may call methods that lock.
    call = !wakePending_;
    wakePending_ = true;
    frontCv_.notify_all();
  }
  if (call && wake_) wake_();
}

void ModuleRunner::Post(Command command) {
  std::lock_guard lock(mu_);
  commands_.push_back(std::move(command));
  workCv_.notify_all();
}

void ModuleRunner::PostUrgent(Command command) {
  std::lock_guard lock(mu_);
  commands_.push_back(std::move(command));
  // The deadline is set under the same lock as the push. ApplyCommands clears it only with the
  // lock held and the queue empty, so it cannot erase the deadline of a command still waiting
  // there.
  module_->Cancel.AbandonBy(Clock::now() + kAbandonGrace);
  workCv_.notify_all();
}

void ModuleRunner::Abandon() { module_->Cancel.AbandonAt(Clock::now()); }

void ModuleRunner::SetPace(CyclePace pace) {
  std::lock_guard lock(mu_);
  pace_ = pace;
  ++paceVersion_;
  // Steps left from the previous pace are dropped, and a cycle at the new rate is due at once.
  stepsWanted_ = 0;
  nextCycleAt_ = Clock::now();
  workCv_.notify_all();
}

void ModuleRunner::Step() {
  std::lock_guard lock(mu_);
  ++stepsWanted_;
  workCv_.notify_all();
}

void ModuleRunner::SetCycleHook(std::function<void(Module&)> hook) {
  // The hook belongs to the worker: it is set there, between cycles.
  Post([this, hook = std::move(hook)](Module&) { cycleHook_ = hook; });
}

void ModuleRunner::WaitServing(const std::function<bool()>& done) {
  std::unique_lock lock(mu_);
  while (!done()) {
    // The awaited command may itself be waiting for the front thread to answer a host request;
    // without serving it here, both threads would wait for each other.
    if (!host_.queue_.empty()) {
      lock.unlock();
      host_.RunQueued();
      lock.lock();
      continue;
    }
    frontCv_.wait(lock);
  }
}

void ModuleRunner::Call(const Command& command) {
  bool done = false;
  Post([&](Module& m) {
    // Signalling from a destructor covers a command that throws, and on the normal path comes
    // after PublishView, so the Service below finds the new view. Capturing locals by reference
    // works because Call waits for this signal.
    struct Done {
      ModuleRunner& r;
      bool& done;
      ~Done() {
        std::lock_guard lock(r.mu_);
        done = true;
        r.frontCv_.notify_all();
      }
    } signal{*this, done};
    command(m);
    // The caller sees what its command did as soon as the call returns.
    PublishView();
  });
  WaitServing([&] { return done; });
  Service();
}

void ModuleRunner::Lend(Command use) {
  Post([this, use = std::move(use)](Module& m) {
    // Whatever was urgent has taken effect: the borrower works without a deadline.
    m.Cancel.Clear();
    PublishView();
    host_.Await([&] { Discarding([&] { use(m); }); });
  });
}

void ModuleRunner::TakeViewLocked() {
  if (!freshView_) return;
  view_ = std::move(*freshView_);
  freshView_.reset();
  viewTaken_ = true;
}

bool ModuleRunner::Service() {
  {
    std::lock_guard lock(mu_);
    // Reset before the view and requests are taken, so anything arriving later causes a new wake.
    wakePending_ = false;
    TakeViewLocked();
  }
  host_.RunQueued();
  return std::exchange(viewTaken_, false);
}

std::optional<LongRoundStatus> ModuleRunner::LongRound() const {
  const std::int64_t started = cycleStartedNs_.load(std::memory_order_relaxed);
  // Zero marks that no cycle is running.
  if (started == 0) return std::nullopt;
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::nanoseconds(NowNs() - started));
  if (elapsed < kLongRound) return std::nullopt;
  const CycleProgress& p = module_->Progress;
  return LongRoundStatus{elapsed, p.factory.load(std::memory_order_relaxed),
                         p.factories.load(std::memory_order_relaxed), p.round.load(std::memory_order_relaxed),
                         p.rounds.load(std::memory_order_relaxed)};
}

void ModuleRunner::PublishView() {
  ModuleView view = TakeView(*module_);
  lastView_ = Clock::now();
  {
    std::lock_guard lock(mu_);
    // A newer view replaces one not yet taken, so a slow front end skips to the latest state.
    freshView_ = std::move(view);
  }
  Wake();
}

// Runs the posted commands in order. The lock is held only between commands.
void ModuleRunner::ApplyCommands(std::unique_lock<std::mutex>& lock) {
  bool applied = false;
  while (!commands_.empty()) {
    // The command leaves the queue before the lock is released, since others may post while it
    // runs; those commands join this same drain.
    Command command = std::move(commands_.front());
    commands_.pop_front();
    lock.unlock();
    Discarding([&] { command(*module_); });
    lock.lock();
    applied = true;
  }
  // Every urgent command has taken effect: the next cycle has no deadline.
  module_->Cancel.Clear();
  if (applied) {
    lock.unlock();
    PublishView();
    lock.lock();
  }
}

void ModuleRunner::RunPacedCycle(std::unique_lock<std::mutex>& lock) {
  const int version = paceVersion_;
  // A wait that ends returns without running a cycle, so WorkerLoop applies new commands first.
  // The version catches a pace change even when the new pace equals the old.
  const auto interrupted = [this, version] {
    return quit_ || !commands_.empty() || paceVersion_ != version;
  };
  switch (pace_.kind) {
    case CyclePace::Kind::Fastest:
      RunOneCycle(lock);
      return;
    case CyclePace::Kind::Step:
      if (stepsWanted_ == 0) {
        workCv_.wait(lock, [&] { return interrupted() || stepsWanted_ > 0; });
        return;
      }
      --stepsWanted_;
      RunOneCycle(lock, true);  // each step shows at once
      return;
    case CyclePace::Kind::PerSecond: {
      const Clock::time_point due = nextCycleAt_, now = Clock::now();
      if (now < due) {
        workCv_.wait_until(lock, due, interrupted);
        return;
      }
      // At 10 cycles a second, a cycle due at 0 ms and started at 30 puts the next at 100; started
      // at 250, it puts it at 350.
      nextCycleAt_ = pace_.NextCycleAt(due, now);
      RunOneCycle(lock);
      return;
    }
  }
}

void ModuleRunner::RunOneCycle(std::unique_lock<std::mutex>& lock, bool publish) {
  lock.unlock();
  cycleStartedNs_.store(NowNs(), std::memory_order_relaxed);
  Discarding([this] { RunCycle(*module_); });
  // Cleared before the hook runs, so LongRound measures the cycle alone.
  cycleStartedNs_.store(0, std::memory_order_relaxed);
  cyclesRun_.fetch_add(1, std::memory_order_relaxed);
  if (cycleHook_) Discarding([this] { cycleHook_(*module_); });
  // A module that has just stopped publishes regardless of the interval, because no later cycle
  // would show its final state.
  if (publish || module_->Running != 1 || Clock::now() - lastView_ >= kViewInterval) PublishView();
  lock.lock();
}

void ModuleRunner::WorkerLoop() {
  std::unique_lock lock(mu_);
  for (;;) {
    ApplyCommands(lock);
    if (quit_) return;
    if (module_->Running == 1 && module_->MessageShowing == 0) {
      RunPacedCycle(lock);
      continue;
    }
    // Step and SetPace also notify, but do not end this wait; steps asked for meanwhile stay
    // counted.
    workCv_.wait(lock, [this] { return quit_ || !commands_.empty(); });
  }
}

}  // namespace vm
