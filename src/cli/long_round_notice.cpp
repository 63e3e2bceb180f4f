/*
 * Polls the cycle number and the progress counts from a thread of its own, restarts a timer
 * whenever one of them changes, and prints one line once the same place has lasted for the limit.
 * The render side only stores atomics, so it never waits for the watcher. The mutex and condition
 * variable serve the shutdown, where the destructor sets the quit flag, wakes the thread and joins
 * it.
 */
#include "cli/long_round_notice.h"

#include <unistd.h>

#include <algorithm>
#include <string>

#include "state/module.h"

namespace vm {
namespace {

using Clock = std::chrono::steady_clock;

// Where a cycle is: its number, the factory taking its turn, its round.
struct Place {
  long long cycle = 0;
  int factory = 0, factories = 0, round = 0, rounds = 0;
  bool operator==(const Place&) const = default;
};

std::string Seconds(std::chrono::milliseconds limit) {
  char text[32];
  if (limit.count() % 1000 == 0)
    std::snprintf(text, sizeof text, "%lld s", static_cast<long long>(limit.count() / 1000));
  else
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(limit.count()) / 1000);
  return text;
}

std::string NoticeOf(const Place& p, std::chrono::milliseconds limit) {
  std::string where = "cycle " + std::to_string(p.cycle);
  if (p.factory > 0) {
    where += ", factory " + std::to_string(p.factory) + " of " + std::to_string(p.factories);
    if (p.round > 0) where += ", round " + std::to_string(p.round) + " of " + std::to_string(p.rounds);
  }
  return "vistamill-render: " + where + " has been drawing for more than " + Seconds(limit) +
         "; the render goes on until it ends (Ctrl+C stops it)";
}

}  // namespace

LongRoundNotice::LongRoundNotice(const Module& m, std::FILE* err, std::chrono::milliseconds limit)
    : module_(m), err_(err), limit_(limit) {
  if (limit_.count() > 0) thread_ = std::thread([this] { Watch(); });
}

LongRoundNotice::~LongRoundNotice() {
  {
    // Setting the flag under the lock keeps the wake-up from falling between the watcher's test of
    // it and its sleep.
    std::lock_guard lock(mu_);
    quit_ = true;
  }
  cv_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void LongRoundNotice::Watch() {
  // A twentieth of the limit, kept within 5 to 250 ms: a limit of 2 s polls every 100 ms, one of
  // 60 s every 250 ms rather than every 3 s.
  const auto tick = std::clamp<std::chrono::milliseconds>(limit_ / 20, std::chrono::milliseconds(5),
                                                           std::chrono::milliseconds(250));
  const bool terminal = ::isatty(::fileno(err_)) == 1;
  Place last;
  auto since = Clock::now();
  bool told = false;
  std::unique_lock lock(mu_);
  while (!cv_.wait_for(lock, tick, [this] { return quit_; })) {
    const CycleProgress& p = module_.Progress;
    const Place now{cycle_.load(std::memory_order_relaxed), p.factory.load(std::memory_order_relaxed),
                    p.factories.load(std::memory_order_relaxed), p.round.load(std::memory_order_relaxed),
                    p.rounds.load(std::memory_order_relaxed)};
    if (!(now == last)) {
      last = now;
      since = Clock::now();
      told = false;
      continue;
    }
    // Cycle 0 means that no cycle is running, so time spent between cycles is never reported.
    if (told || now.cycle == 0 || Clock::now() - since < limit_) continue;
    // On a terminal the line replaces the progress bar's, which is redrawn below it.
    std::fprintf(err_, "%s%s\n", terminal ? "\r\033[K" : "", NoticeOf(now, limit_).c_str());
    std::fflush(err_);
    told = true;
  }
}

}  // namespace vm
