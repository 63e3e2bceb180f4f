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

constexpr std::array<const char*, 9> kKindNames = {"marker-press", "marker-move", "marker-release",
                                                   "stroke-press", "stroke-move", "stroke-release",
                                                   "interactive",  "master-color", "restart"};

TFactory* FactoryAt(Module& m, int index) {
  return index >= 0 && index < static_cast<int>(m.FactoryList.size()) ? m.FactoryList[index].get() : nullptr;
}

}  // namespace

void ApplySessionEvent(Module& m, SessionEvent e) {
  e.cycle = m.CycleCount;
  if (m.Recording) m.Recording->push_back(e);
  TFactory* f = FactoryAt(m, e.factory);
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
  }
}

std::string SessionText(const Session& s) {
  std::ostringstream out;
  out << "vistamill-session 1\nseed " << s.seed << '\n';
  for (const SessionEvent& e : s.events)
    out << "event " << e.cycle << ' ' << kKindNames[static_cast<std::size_t>(e.kind)] << ' ' << e.factory << ' ' << e.a
        << ' ' << e.b << ' ' << e.c << ' ' << e.d << '\n';
  out << "end " << s.endCycle << '\n';
  return out.str();
}

FileResult SaveSessionFile(const Session& session, const std::string& path) {
  const std::string text = SessionText(session);
  return WriteFileSafely(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

FileResult ParseSession(const std::string& text, Session& s) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) {
    return FileResult::Fail("line " + std::to_string(number) + " is not part of a session: " + why);
  };
  s = {};
  bool ended = false;
  while (std::getline(in, line)) {
    ++number;
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (number == 1) {
      int version = 0;
      if (word != "vistamill-session" || !(words >> version) || version != 1) return fail("no session header");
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
      s.events.push_back(e);
    } else if (word == "end") {
      if (!(words >> s.endCycle)) return fail("no end cycle");
      ended = true;
    } else if (!word.empty()) {
      return fail(Quoted(word));
    }
  }
  if (number == 0) return FileResult::Fail("the session is empty");
  if (!ended) return FileResult::Fail("the session has no end line");
  return {};
}

void SessionPlayer::ApplyDue(Module& m) {
  while (next_ < session_.events.size() && session_.events[next_].cycle == m.CycleCount) {
    const SessionEvent& e = session_.events[next_++];
    Discarding([&] { ApplySessionEvent(m, e); });
  }
}

bool SessionPlayer::Unfinished(const Module& m) const {
  return next_ < session_.events.size() || m.CycleCount < session_.endCycle;
}

void ReplaySession(Module& m, const Session& s) {
  m.FixedClockSeed = s.seed;
  SessionPlayer player(s);
  Discarding([&] { RunModule(m); });
  player.ApplyDue(m);
  while (player.Unfinished(m) && m.Running) {
    Discarding([&] { RunCycle(m); });
    player.ApplyDue(m);
  }
}

}  // namespace vm
