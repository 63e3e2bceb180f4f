#pragma once
// Recorded sessions: the user's events on a running module (marker drags and
// clicks, painted strokes, interactive bars, master colours, automatic
// restarts), each applied through ApplySessionEvent — by the window as it
// happens and by a replay from a file, so both draw the same — and kept in a
// small text file beside the module:
//
//   vistamill-session 1
//   seed S                     the seed of every reseed from the clock
//   event CYCLE KIND F A B C D one line an event, in order
//   end CYCLE                  the cycle count when the recording stopped
//
// KIND is the event's name (marker-press, marker-move, marker-release,
// stroke-press, stroke-move, stroke-release, interactive, master-color,
// restart); F the factory's index in the list, -1 for none.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "state/session_event.h"

namespace vm {

struct Module;

struct Session {
  std::uint32_t seed = 0;
  std::vector<SessionEvent> events;
  std::int32_t endCycle = 0;
};

// Applies the event to the module (and records it while a recording runs).
void ApplySessionEvent(Module& m, SessionEvent event);

std::string SessionText(const Session& session);
// Writes the session's text to a file, safely.
FileResult SaveSessionFile(const Session& session, const std::string& path);
// False, with the line and what is wrong with it, for a text that is not a
// session.
FileResult ParseSession(const std::string& text, Session& session);

// Plays a session's events into a module opened from its file and run with
// the session's seed: after Run and after every cycle, the events due at the
// module's cycle count.
class SessionPlayer {
 public:
  explicit SessionPlayer(const Session& session) : session_(session) {}
  void ApplyDue(Module& m);
  // Events or cycles are still to come.
  bool Unfinished(const Module& m) const;

 private:
  const Session& session_;
  std::size_t next_ = 0;
};

// The whole replay: Run with the session's seed, then cycle after cycle with
// the events due, up to the session's end.
void ReplaySession(Module& m, const Session& session);

}  // namespace vm
