#include "cli/interruption.h"

#include <csignal>

#include "state/cycle_cancel.h"

namespace vm {
namespace {

volatile std::sig_atomic_t interrupted = 0;
CycleCancel* cancelled = nullptr;

// Only async-signal-safe work: a flag, and the cancel's lock-free atomic
// deadline set to now (the clock read is clock_gettime).
extern "C" void OnInterrupt(int) {
  interrupted = 1;
  if (cancelled) cancelled->AbandonAt(CycleCancel::Clock::now());
}

}  // namespace

void CatchInterruptions(CycleCancel* cancel) {
  cancelled = cancel;
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  if (cancel) {
    action.sa_handler = OnInterrupt;
    action.sa_flags = SA_RESETHAND;  // the second signal ends the process
  } else {
    action.sa_handler = SIG_DFL;
  }
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool Interrupted() { return interrupted != 0; }

}  // namespace vm
