#pragma once
// One owner for a running module. The runner owns a Module and runs its
// cycles on a worker thread of its own. Nothing else touches the module while
// it is running: a front end posts commands, which the worker applies between
// cycles in the order they were posted, and shows what the runner publishes
// (the picture, a view of the module's state, the host's requests). Stop and
// the commands that replace the module are urgent: a cycle still unfinished
// 100 ms after one is posted is abandoned, so they always take effect soon.
//
// The front end is the thread that constructs the runner. The module's host
// requests (message boxes, captions, trace lines, file pickers, ...) reach the
// front end's own THost on that thread, in order, when it calls Service();
// the runner calls `wake` (from any thread) whenever there is something to
// serve or a changed picture to take, and the front end arranges a Service()
// call on its thread soon after (a queued call in an event loop).

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "runner/cycle_pace.h"
#include "runner/module_view.h"
#include "runner/published_frame.h"
#include "runner/runner_host.h"

namespace vm {

struct Module;

// A round is long once it has run this long; the front end then says so.
constexpr std::chrono::milliseconds kLongRound{1000};
// How long an urgent command lets the running cycle go on before abandoning it.
constexpr std::chrono::milliseconds kAbandonGrace{100};

struct LongRoundStatus {
  std::chrono::milliseconds elapsed{0};
  int factory = 0, factories = 0;  // 0 when not known
  int round = 0, rounds = 0;
};

class ModuleRunner {
 public:
  using Command = std::function<void(Module&)>;

  // Sets the module up (configure runs first, on the calling thread, before
  // the worker starts) and starts the worker.
  ModuleRunner(THost& frontHost, std::function<void()> wake, const Command& configure = {});
  // Abandons a cycle in progress within the grace time and joins the worker.
  ~ModuleRunner();
  ModuleRunner(const ModuleRunner&) = delete;
  ModuleRunner& operator=(const ModuleRunner&) = delete;

  // Applied between cycles, in order. Whatever a command throws is discarded,
  // as the desktop's exception handler does.
  void Post(Command command);
  // The same, and a cycle still running kAbandonGrace after is abandoned.
  void PostUrgent(Command command);
  // Asks the module between cycles; the answer is handed to `answer` on the
  // front end's thread during Service().
  // Urgent as PostUrgent when `urgent` is set.
  template <class R>
  void Ask(std::function<R(Module&)> question, std::function<void(R)> answer, bool urgent = false) {
    Command ask = [this, question = std::move(question), answer = std::move(answer)](Module& m) {
      auto shared = std::make_shared<R>(question(m));
      // The answer sees the view as the question left the module (a dialog
      // opened on a stopped module shows it stopped).
      PublishView();
      host_.Queue([answer, shared] { answer(std::move(*shared)); });
    };
    urgent ? PostUrgent(std::move(ask)) : Post(std::move(ask));
  }
  // A cycle in progress is abandoned at once (the owner is about to let the
  // module go: a preview closing, a variant replaced).
  void Abandon();
  // Posts a command and waits until it has run, serving the host's requests
  // meanwhile; View() then shows what it did. Waits for the running cycle to end: for use when the module is
  // stopped, and in tests.
  void Call(const Command& command);

  // Lends the module to the front end: after every command posted before,
  // the worker waits at a cycle boundary while `use` runs on the front end's
  // thread during Service(), without a deadline and with the view showing
  // the module as `use` finds it. For the modal dialogs that edit a stopped
  // module; the front end goes on serving while it waits for its turn.
  void Lend(Command use);

  // Front end thread: takes the latest view, then runs the host requests that
  // have arrived, in order, each after the latest view again (so an answer
  // sees the module at least as its question left it). True when a new view
  // was taken.
  bool Service();

  // The latest view (front end thread). Views are taken after commands, when
  // the module stops, and while it runs at most every kViewInterval.
  const ModuleView& View() const { return view_; }
  PublishedFrame& Frame() { return frame_; }
  // Set while a cycle has run for longer than kLongRound.
  std::optional<LongRoundStatus> LongRound() const;
  // Runs on the worker after every cycle (set between cycles, in order with
  // the commands): a front end stops a run of a fixed length with it.
  void SetCycleHook(std::function<void(Module&)> hook);
  // When the cycles of a running module come (any thread); as fast as
  // possible until set. A new pace counts from the moment it is set.
  void SetPace(CyclePace pace);
  // With the Step pace, lets one more cycle of the running module run.
  void Step();
  // Cycles run since the runner started (any thread).
  long long CyclesRun() const { return cyclesRun_.load(std::memory_order_relaxed); }

 private:
  friend class RunnerHost;
  static constexpr std::chrono::milliseconds kViewInterval{16};

  void WorkerLoop();
  void ApplyCommands(std::unique_lock<std::mutex>& lock);
  void RunOneCycle(std::unique_lock<std::mutex>& lock, bool publish = false);
  // Runs the next cycle if the pace lets it come now, else sleeps until it is
  // due or something else wakes the worker.
  void RunPacedCycle(std::unique_lock<std::mutex>& lock);
  void PublishView();
  // Front end thread, under mu_: the latest published view becomes View().
  // Taken before each host request runs, so a request sees at least the view
  // published before it was queued.
  void TakeViewLocked();
  void WaitServing(const std::function<bool()>& done);
  // Tells the front end there is something to serve, once until it serves.
  void Wake();

  THost& frontHost_;
  std::function<void()> wake_;
  std::thread::id frontThread_;
  RunnerHost host_;
  PublishedFrame frame_;
  std::unique_ptr<Module> module_;

  std::mutex mu_;
  std::condition_variable workCv_;   // the worker waits for commands
  std::condition_variable frontCv_;  // Call waits for the worker
  std::condition_variable answered_;  // the worker waits for the front end's answer
  std::deque<Command> commands_;
  bool quit_ = false;
  bool wakePending_ = false;
  CyclePace pace_;
  int paceVersion_ = 0;  // counts SetPace calls, so that a sleep ends on a new pace
  int stepsWanted_ = 0;
  std::chrono::steady_clock::time_point nextCycleAt_{};  // PerSecond: when the next cycle is due
  std::function<void(Module&)> cycleHook_;               // worker only
  std::optional<ModuleView> freshView_;
  ModuleView view_;
  bool viewTaken_ = false;  // front end thread, under mu_: since the last Service()
  std::chrono::steady_clock::time_point lastView_{};

  std::atomic<long long> cyclesRun_{0};
  std::atomic<std::int64_t> cycleStartedNs_{0};  // steady clock; 0 between cycles
  std::thread worker_;
};

}  // namespace vm
