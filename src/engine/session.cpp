/*
 * Turns input to a module into events tied to its cycle count, keeps them as lines of text, and
 * plays them back at the same counts. ApplySessionEvent carries out an event and, while
 * m.Recording is set, stores it; RunModule adds the CountReset events itself. Each reset starts a
 * new lap from cycle 0, so cycles are in order only within a lap, which SessionClock checks while
 * ParseSession reads. ReplaySession runs the module and calls SessionPlayer::ApplyDue after the
 * first Run and after each cycle, until the session is finished, the module stops or the run
 * diverges from the recording.
 */
#include "engine/session.h"

#include <array>
#include <sstream>

#include "engine/cycle_driver.h"
#include "engine/factory_commands.h"
#include "engine/paint_stroke.h"
#include "engine/run_commands.h"
#include "model/discarding.h"
#include "platform/quoted_text.h"
#include "state/module.h"

namespace vm {
namespace {

// The names of the event kinds, in the order of SessionEventKind; a reset of
// the count has a line of its own.
constexpr std::array<const char*, 12> kKindNames = {
    "marker-press", "marker-move",  "marker-release", "stroke-press", "stroke-move", "stroke-release",
    "interactive",  "master-color", "restart",        "run",          "stop",        "clear"};
// SessionText and ParseSession convert between kind and name by index, so CountReset must stay
// right behind the named kinds.
static_assert(kKindNames.size() == static_cast<std::size_t>(SessionEventKind::CountReset));

constexpr int kVersion = 2;

// Gives nullptr for an index outside the list; ApplySessionEvent then records a marker event but
// does nothing with it.
TFactory* FactoryAt(Module& m, int index) {
  return index >= 0 && index < static_cast<int>(m.FactoryList.size()) ? m.FactoryList[index].get() : nullptr;
}

// Where the reader is in the session's cycles: the lap since the last reset
// and the cycles of the laps before.
class SessionClock {
 public:
  // Empty when the cycle may come next, else why not; a cycle out of order
  // is said with the note.
  std::string Place(std::int32_t cycle, const std::string& orderNote) {
    if (cycle < 0 || cycle > kMaxSessionCycles)
      return "cycle " + std::to_string(cycle) + " is outside 0 to " + std::to_string(kMaxSessionCycles);
    if (cycle < lap_)
      return "cycle " + std::to_string(cycle) + " comes after cycle " + std::to_string(lap_) + orderNote;
    if (before_ + cycle > kMaxSessionCycles)
      return "the session runs for more than " + std::to_string(kMaxSessionCycles) + " cycles";
    // Reached only when all checks pass, so a refused cycle leaves the clock as it was.
    lap_ = cycle;
    return {};
  }
  // The cycle of the reset must have gone through Place first, so that lap_ is the full length of
  // the lap. After a reset at 300, before_ is 300 and an event at cycle 20 is in order again.
  void Reset() {
    before_ += lap_;
    lap_ = 0;
  }

 private:
  std::int32_t lap_ = 0;
  std::int64_t before_ = 0;
};

}  // namespace

// Only resets and the end close a lap, so only their cycles add up: resets at 300 and 50 with an
// end at 20 make 370.
std::int64_t Session::TotalCycles() const {
  std::int64_t total = endCycle;
  for (const SessionEvent& e : events)
    if (e.kind == SessionEventKind::CountReset) total += e.cycle;
  return total;
}

// The event is taken by value because its cycle is overwritten with the module's current one. It
// is recorded before it is carried out: a restart or run makes RunModule append a CountReset,
// which has to follow its cause in the recording.
void ApplySessionEvent(Module& m, SessionEvent e) {
  e.cycle = m.CycleCount;
  if (m.Recording) m.Recording->push_back(e);
  TFactory* f = FactoryAt(m, e.factory);
  // The meaning of a to d depends on the kind: a is the button for a press, but the x coordinate
  // for a stroke move.
  const auto button = static_cast<MouseButton>(e.a);
  switch (e.kind) {
    case SessionEventKind::MarkerPress:
      if (f) MarkerPress(m, *f, f->Gesture, static_cast<MouseButton>(e.a), e.b != 0, e.c, e.d);
      break;
    case SessionEventKind::MarkerMove:
      if (f) MarkerMove(*f, f->Gesture, e.a, e.b);
      break;
    case SessionEventKind::MarkerRelease:
      if (f) MarkerRelease(m, *f, f->Gesture, e.a != 0);
      break;
    case SessionEventKind::StrokePress:
      StrokePress(m, button, e.b, e.c);
      break;
    case SessionEventKind::StrokeMove:
      StrokeMove(m, e.a, e.b);
      break;
    case SessionEventKind::StrokeRelease:
      StrokeRelease(m);
      break;
    case SessionEventKind::Interactive:
      SetInteractivePosition(m.Interactive, e.a, e.b);
      break;
    case SessionEventKind::MasterColor:
      SetMasterColor(m.Interactive, e.a, static_cast<Colour>(e.b));
      break;
    case SessionEventKind::Restart:
      RestartModule(m);
      break;
    case SessionEventKind::Run:
      RunModule(m);
      break;
    case SessionEventKind::Stop:
      StopModule(m);
      break;
    case SessionEventKind::Clear:
      ClearModule(m);
      break;
    // Nothing to carry out: the reset itself happens in RunModule, and this event only marks it.
    case SessionEventKind::CountReset:
      break;
  }
}

std::string SessionText(const Session& s) {
  std::ostringstream out;
  out << "vistamill-session " << kVersion << "\nseed " << s.seed << '\n';
  for (const SessionEvent& e : s.events) {
    // Must come before the lookup below, as kKindNames has no entry for CountReset.
    if (e.kind == SessionEventKind::CountReset) {
      out << "reset " << e.cycle << '\n';
      continue;
    }
    out << "event " << e.cycle << ' ' << kKindNames[static_cast<std::size_t>(e.kind)] << ' ' << e.factory << ' ' << e.a
        << ' ' << e.b << ' ' << e.c << ' ' << e.d << '\n';
  }
  out << "end " << s.endCycle << '\n';
  return out.str();
}

FileResult SaveSessionFile(const Session& session, const std::string& path) {
  const std::string text = SessionText(session);
  return WriteFileSafely(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// The session is emptied first and filled line by line, so after a failure it holds whatever was
// read up to the bad line.
FileResult ParseSession(const std::string& text, Session& s) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) {
    return FileResult::Fail("line " + std::to_string(number) + " is not part of a session: " + why);
  };
  s = {};
  int version = 0;
  // Before resets had lines of their own only the restart timer's were kept:
  // an older file out of order may be a genuine one that cannot be replayed.
  std::string orderNote;
  SessionClock clock;
  bool ended = false;
  while (std::getline(in, line)) {
    ++number;
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (number == 1) {
      if (word != "vistamill-session" || !(words >> version) || version < 1 || version > kVersion)
        return fail("no session header");
      if (version == 1) orderNote = " (a file of version 1 keeps no resets of the cycle count but the restart timer's)";
    } else if (word.empty()) {
      // Tested before the end check, so blank lines may also follow the end line; the header,
      // however, must be on the very first line.
      continue;
    } else if (ended) {
      return fail("a line after the end");
    } else if (word == "seed") {
      if (!(words >> s.seed)) return fail("no seed");
    } else if (word == "event") {
      SessionEvent e;
      std::string kind;
      if (!(words >> e.cycle >> kind >> e.factory >> e.a >> e.b >> e.c >> e.d)) return fail("an incomplete event");
      std::size_t k = 0;
      while (k < kKindNames.size() && kind != kKindNames[k]) ++k;
      if (k == kKindNames.size()) return fail("an unknown event " + Quoted(kind));
      e.kind = static_cast<SessionEventKind>(k);
      if (const std::string why = clock.Place(e.cycle, orderNote); !why.empty()) return fail(why);
      s.events.push_back(e);
      // In version 1 a restart implies the reset. Adding the event here gives the same pair,
      // restart then reset at one cycle, that a recording now makes, so the player needs no case
      // for old files.
      if (version == 1 && e.kind == SessionEventKind::Restart) {
        s.events.push_back({e.cycle, SessionEventKind::CountReset});
        clock.Reset();
      }
    } else if (word == "reset" && version >= 2) {
      SessionEvent e{0, SessionEventKind::CountReset};
      if (!(words >> e.cycle)) return fail("no reset cycle");
      if (const std::string why = clock.Place(e.cycle, orderNote); !why.empty()) return fail(why);
      s.events.push_back(e);
      clock.Reset();
    } else if (word == "end") {
      if (!(words >> s.endCycle)) return fail("no end cycle");
      if (const std::string why = clock.Place(s.endCycle, orderNote); !why.empty()) return fail(why);
      ended = true;
    } else {
      return fail(Quoted(word));
    }
  }
  if (number == 0) return FileResult::Fail("the session is empty");
  if (!ended) return FileResult::Fail("the session has no end line");
  return {};
}

// Each pass settles one thing: a reset the run has made, or the next due event. With a restart and
// a reset both at 300, the first pass applies the restart, which sets CycleCount to 0; the second
// sees CountResets changed and matches it with the recorded reset; the third finds an event at
// cycle 20 not yet due and returns.
void SessionPlayer::ApplyDue(Module& m) {
  if (!started_) {
    // The replay's own Run, which the recording began after.
    started_ = true;
    resets_ = m.CountResets;
  }
  const std::vector<SessionEvent>& events = session_.events;
  while (divergence_.empty()) {
    const SessionEvent* next = next_ < events.size() ? &events[next_] : nullptr;
    if (m.CountResets != resets_) {
      ++resets_;
      const std::string run = "the run's cycle count went back to 0 after cycle " + std::to_string(m.CountResetFrom);
      if (!next || next->kind != SessionEventKind::CountReset) {
        divergence_ = run + ", the recording's did not";
        return;
      }
      if (next->cycle != m.CountResetFrom) {
        divergence_ = run + ", the recording's after cycle " + std::to_string(next->cycle);
        return;
      }
      ++next_;
      continue;
    }
    if (!next || next->cycle > m.CycleCount) return;
    // The count has gone past an event that can no longer be applied on time. This also catches a
    // recorded reset the run did not make, after the return below has waited one cycle for it.
    if (next->cycle < m.CycleCount) {
      divergence_ = next->kind == SessionEventKind::CountReset
                        ? "the recording's cycle count went back to 0 after cycle " + std::to_string(next->cycle) +
                              ", the run's did not"
                        : "the run passed cycle " + std::to_string(next->cycle) + " of an event";
      return;
    }
    if (next->kind == SessionEventKind::CountReset) return;  // the coming cycle resets
    ++next_;
    Discarding([&] { ApplySessionEvent(m, *next); });
  }
}

bool SessionPlayer::Unfinished(const Module& m) const {
  // The count alone would not do: with a reset at 300 and an end at 20, the first lap passes 20
  // long before the session is over.
  return divergence_.empty() && (next_ < session_.events.size() || m.CycleCount < session_.endCycle);
}

FileResult ReplaySession(Module& m, const Session& s) {
  // Has to be set before RunModule, which calls ReseedFromClock.
  m.FixedClockSeed = s.seed;
  SessionPlayer player(s);
  Discarding([&] { RunModule(m); });
  player.ApplyDue(m);
  // StopModule leaves CycleCount alone, so events recorded at that same count, a new run among
  // them, are applied in the same ApplyDue call before Running is tested here.
  while (player.Unfinished(m) && m.Running) {
    Discarding([&] { RunCycle(m); });
    player.ApplyDue(m);
  }
  if (!player.Divergence().empty())
    return FileResult::Fail("The run went another way than the recording: " + player.Divergence());
  return {};
}

}  // namespace vm
