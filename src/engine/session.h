#pragma once
// Recorded sessions: the user's events on a running module (marker drags and
// clicks, painted strokes, interactive bars, master colours, the run
// commands, automatic restarts), each applied through ApplySessionEvent — by
// the window as it happens and by a replay from a file, so both draw the
// same — and kept in a small text file beside the module:
//
//   vistamill-session 2
//   seed S                     the seed of every reseed from the clock
//   event CYCLE KIND F A B C D one line an event, in order
//   reset CYCLE                the cycle count went back to 0 after CYCLE
//   end CYCLE                  the cycle count when the recording stopped
//
// KIND is the event's name (marker-press, marker-move, marker-release,
// stroke-press, stroke-move, stroke-release, interactive, master-color,
// restart, run, stop, clear); F the factory's index in the list, -1 for
// none. Every reset of the count is a reset line, whatever made it (Run,
// Restart, the restart timer, the module's own reset rate); the cycles after
// it count from 0 again, and between two resets they never go down.
//
// Version 1 files, written before resets were recorded, have no reset lines:
// there the count is taken to go back to 0 right after each restart event.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "state/session_event.h"

namespace vm {

struct Module;

// The most cycles a session runs in all (the cycles of its resets and its
// end added up): hours of even a small, fast module, and still a replay that
// ends. A file that claims more is refused.
constexpr std::int32_t kMaxSessionCycles = 1'000'000'000;

struct Session {
  std::uint32_t seed = 0;
  std::vector<SessionEvent> events;  // the resets among them, in order
  std::int32_t endCycle = 0;
  // The cycles a replay runs: every reset's cycle and the end's.
  std::int64_t TotalCycles() const;
};

// Applies the event to the module (and records it while a recording runs).
void ApplySessionEvent(Module& m, SessionEvent event);

std::string SessionText(const Session& session);
// Writes the session's text to a file, safely.
FileResult SaveSessionFile(const Session& session, const std::string& path);
// False, with the line and what is wrong with it, for a text that is not a
// session: an unknown line, events out of order, a cycle out of range.
FileResult ParseSession(const std::string& text, Session& session);

// Plays a session's events into a module opened from its file and run with
// the session's seed: right after Run and after every cycle, the events due at
// the module's cycle count. The module's own resets of the count must come
// where the recording's did; where they do not, the run has gone another way
// than the recorded one and the replay is over.
class SessionPlayer {
 public:
  explicit SessionPlayer(const Session& session) : session_(session) {}
  void ApplyDue(Module& m);
  // Events or cycles are still to come, and the run follows the recording.
  bool Unfinished(const Module& m) const;
  // Empty while the run follows the recording; else what went another way.
  const std::string& Divergence() const { return divergence_; }

 private:
  const Session& session_;
  std::size_t next_ = 0;
  bool started_ = false;
  std::uint32_t resets_ = 0;  // the module's CountResets the player has followed
  std::string divergence_;
};

// The whole replay: Run with the session's seed, then cycle after cycle with
// the events due, up to the session's end. Fails when the run went another
// way than the recording.
FileResult ReplaySession(Module& m, const Session& session);

}  // namespace vm
