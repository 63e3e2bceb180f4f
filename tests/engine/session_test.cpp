// Recorded sessions: the text form reads back as written, bad texts are
// refused with the line and the reason, a replay of a recorded session draws
// what the recorded run drew, resets of the cycle count included, and a
// replay whose run goes another way ends there.

#include "engine/session.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/cycle_driver.h"
#include "engine/factory_commands.h"
#include "engine/module_files.h"
#include "engine/run_commands.h"
#include "state/module.h"
#include "support/recording_host.h"

namespace vm {
namespace {

// The live and the replayed module both open this file, so their runs start from the same
// settings.
std::string Example() { return std::string(VISTAMILL_EXAMPLES_DIR) + "/play.vmd"; }

void OpenExample(Module& m, std::int16_t resetRate = 0) {
  m.canvas.CreateImageBuffer(0, 100, 100);
  ASSERT_TRUE(OpenModuleFile(m, Example()));
  m.Header.AutoResetRate = resetRate;
}

// Runs the example `cycles` cycles under a recording, applying the events
// the script gives for a cycle before it, as the window applies them between
// cycles; returns the session as Stop Recording writes it.
Session Record(Module& live, int cycles, const std::multimap<int, SessionEvent>& script) {
  live.FixedClockSeed = 99;
  RestartModule(live);
  live.Recording.emplace();
  for (int cycle = 0; cycle < cycles; ++cycle) {
    const auto [from, to] = script.equal_range(cycle);
    for (auto it = from; it != to; ++it) ApplySessionEvent(live, it->second);
    if (live.Running) RunCycle(live);
  }
  return Session{99, *live.Recording, live.CycleCount};
}

SessionEvent Event(SessionEventKind kind, int factory = -1, int a = 0, int b = 0, int c = 0, int d = 0) {
  return {0, kind, factory, a, b, c, d};
}

TEST(Session, TheTextReadsBackAsWritten) {
  Session s;
  s.seed = 4242;
  s.events = {{0, SessionEventKind::Interactive, -1, 3, 900},
              {7, SessionEventKind::MarkerPress, 1, 0, 1, 5, 6},
              {7, SessionEventKind::MarkerMove, 1, 25, 6},
              {9, SessionEventKind::MasterColor, -1, 2, 0x00112233},
              {12, SessionEventKind::Restart},
              {12, SessionEventKind::CountReset},
              {3, SessionEventKind::Stop},
              {3, SessionEventKind::Clear},
              {3, SessionEventKind::Run},
              {3, SessionEventKind::CountReset}};
  s.endCycle = 30;
  const std::string text = SessionText(s);
  EXPECT_NE(text.find("\nevent 12 restart -1 0 0 0 0\nreset 12\nevent 3 stop "), std::string::npos) << text;
  Session back;
  ASSERT_TRUE(ParseSession(text, back));
  EXPECT_EQ(SessionText(back), text);
  ASSERT_EQ(back.events.size(), s.events.size());
  EXPECT_EQ(back.events[1].kind, SessionEventKind::MarkerPress);
  EXPECT_EQ(back.events[1].d, 6);
  EXPECT_EQ(back.events[5].kind, SessionEventKind::CountReset);
  EXPECT_EQ(back.TotalCycles(), 12 + 3 + 30);
}

TEST(Session, AFileWrittenBeforeResetsWereRecordedResetsAfterEachRestart) {
  Session s;
  ASSERT_TRUE(
      ParseSession("vistamill-session 1\nseed 5\nevent 20 restart -1 0 0 0 0\n"
                   "event 4 interactive -1 1 100 0 0\nend 9\n",
                   s));
  ASSERT_EQ(s.events.size(), 3u);
  EXPECT_EQ(s.events[1].kind, SessionEventKind::CountReset);
  EXPECT_EQ(s.events[1].cycle, 20);
  EXPECT_EQ(s.TotalCycles(), 29);
}

TEST(Session, ATextThatIsNoSessionIsRefusedWithTheLine) {
  const std::string head = "vistamill-session 2\nseed 1\n";
  const struct {
    std::string text;
    const char* says;
  } cases[] = {
      {"", "the session is empty"},
      {"hello\n", "line 1 is not part of a session: no session header"},
      {"vistamill-session 3\nend 1\n", "line 1 is not part of a session: no session header"},
      {head + "event 3 jump -1 0 0 0 0\nend 4\n", "line 3 is not part of a session: an unknown event \"jump\""},
      {head + "event 3 restart -1 0\nend 4\n", "line 3 is not part of a session: an incomplete event"},
      {head, "the session has no end line"},
      // Out of order, within a lap and against the end.
      {head + "event 9 clear -1 0 0 0 0\nevent 3 clear -1 0 0 0 0\nend 10\n",
       "line 4 is not part of a session: cycle 3 comes after cycle 9"},
      {head + "event 9 clear -1 0 0 0 0\nend 8\n", "line 4 is not part of a session: cycle 8 comes after cycle 9"},
      {head + "event 9 clear -1 0 0 0 0\nreset 5\nend 8\n",
       "line 4 is not part of a session: cycle 5 comes after cycle 9"},
      // A restart without its reset line, as written before restarts were
      // recorded: the later events carry smaller cycles.
      {head + "event 20 restart -1 0 0 0 0\nevent 4 interactive -1 1 9 0 0\nend 9\n",
       "line 4 is not part of a session: cycle 4 comes after cycle 20"},
      {"vistamill-session 1\nreset 3\nend 4\n", "line 2 is not part of a session: \"reset\""},
      {"vistamill-session 1\nevent 9 clear -1 0 0 0 0\nend 8\n",
       "line 3 is not part of a session: cycle 8 comes after cycle 9 (a file of version 1 keeps no resets of the "
       "cycle count but the restart timer's)"},
      // Out of range.
      {head + "event -1 clear -1 0 0 0 0\nend 4\n",
       "line 3 is not part of a session: cycle -1 is outside 0 to 1000000000"},
      {head + "end 2147483647\n", "line 3 is not part of a session: cycle 2147483647 is outside 0 to 1000000000"},
      {head + "event 99999999999 clear -1 0 0 0 0\nend 4\n", "line 3 is not part of a session: an incomplete event"},
      {head + "reset 600000000\nreset 300000000\nend 100000001\n",
       "line 5 is not part of a session: the session runs for more than 1000000000 cycles"},
      {head + "reset\nend 4\n", "line 3 is not part of a session: no reset cycle"},
      // Nothing after the end.
      {head + "end 4\nevent 5 clear -1 0 0 0 0\n", "line 4 is not part of a session: a line after the end"},
      {head + "end 4\nend 5\n", "line 4 is not part of a session: a line after the end"},
  };
  for (const auto& c : cases) {
    Session s;
    const FileResult r = ParseSession(c.text, s);
    EXPECT_FALSE(r) << c.text;
    EXPECT_EQ(r.message, c.says) << c.text;
  }
}

TEST(Session, AReplayDrawsWhatTheRecordedRunDrew) {
  // Events between cycles, as the window applies them: a drag of the first
  // factory's marker, bars, a colour, a stroke and an automatic restart.
  const std::multimap<int, SessionEvent> script = {
      {3, Event(SessionEventKind::MarkerPress, 0, 0, 0, 4, 4)},
      {4, Event(SessionEventKind::MarkerMove, 0, 30, 12)},
      {5, Event(SessionEventKind::MarkerRelease, 0, 0)},
      {8, Event(SessionEventKind::Interactive, -1, 1, 20000)},
      {9, Event(SessionEventKind::MasterColor, -1, 1, 0x000080FF)},
      {11, Event(SessionEventKind::StrokePress, -1, 0, 10, 10)},
      {12, Event(SessionEventKind::StrokeMove, -1, 60, 40)},
      {13, Event(SessionEventKind::StrokeRelease)},
      {20, Event(SessionEventKind::Restart)},
  };
  test::RecordingHost host;
  Module live(host);
  OpenExample(live);
  Session read;
  ASSERT_TRUE(ParseSession(SessionText(Record(live, 40, script)), read));

  Module replayed(host);
  OpenExample(replayed);
  EXPECT_TRUE(ReplaySession(replayed, read));
  EXPECT_EQ(replayed.CycleCount, live.CycleCount);
  EXPECT_TRUE(replayed.canvas.Block(0) == live.canvas.Block(0));
}

TEST(Session, EveryResetOfTheCountIsRecordedAndReplayed) {
  // Each case resets the count in its own way; later events carry smaller
  // cycles than earlier ones.
  const SessionEvent stroke = Event(SessionEventKind::StrokePress, -1, 0, 20, 30);
  const SessionEvent drag = Event(SessionEventKind::MarkerMove, 0, 50, 20);
  const struct {
    const char* name;
    std::int16_t resetRate;
    std::multimap<int, SessionEvent> script;
    int resets;
  } cases[] = {
      {"Module > Restart",
       0,
       {{6, Event(SessionEventKind::MarkerPress, 0, 0, 0, 4, 4)},
        {8, Event(SessionEventKind::Restart)},
        {8, drag},
        {12, Event(SessionEventKind::Restart)},
        {15, stroke}},
       2},
      {"Stop, Clear, then Run",
       0,
       {{5, stroke},
        {9, Event(SessionEventKind::Stop)},
        {10, Event(SessionEventKind::Clear)},
        {11, Event(SessionEventKind::Interactive, -1, 2, 30000)},
        {12, Event(SessionEventKind::Run)},
        {14, Event(SessionEventKind::StrokeMove, -1, 70, 10)}},
       1},
      {"the module's own reset rate",
       7,
       {{3, Event(SessionEventKind::MarkerPress, 0, 0, 0, 4, 4)},
        {5, drag},
        {10, stroke},
        {16, Event(SessionEventKind::Restart)}},
       4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::RecordingHost host;
    Module live(host);
    OpenExample(live, c.resetRate);
    const Session recorded = Record(live, 24, c.script);
    const std::string text = SessionText(recorded);
    int resets = 0;
    for (std::size_t at = text.find("\nreset "); at != std::string::npos; at = text.find("\nreset ", at + 1)) ++resets;
    EXPECT_EQ(resets, c.resets) << text;

    Session read;
    ASSERT_TRUE(ParseSession(text, read)) << text;
    Module replayed(host);
    OpenExample(replayed, c.resetRate);
    EXPECT_TRUE(ReplaySession(replayed, read));
    EXPECT_EQ(replayed.CycleCount, live.CycleCount);
    EXPECT_EQ(replayed.Running, live.Running);
    EXPECT_TRUE(replayed.canvas.Block(0) == live.canvas.Block(0));
  }
}

TEST(Session, AReplayWhoseRunResetsElsewhereEndsThere) {
  // Recorded on the module with a reset rate of 7, replayed on one that
  // resets at 5 or never: the run leaves the recording at its first reset.
  test::RecordingHost host;
  Module live(host);
  OpenExample(live, 7);
  Session recorded = Record(live, 30, {{2, Event(SessionEventKind::Interactive, -1, 1, 500)}});
  const struct {
    std::int16_t resetRate;
    const char* says;
    std::int32_t endsAt;
  } cases[] = {
      {5, "the run's cycle count went back to 0 after cycle 5, the recording's after cycle 7", 0},
      {0, "the recording's cycle count went back to 0 after cycle 7, the run's did not", 8},
  };
  for (const auto& c : cases) {
    Module replayed(host);
    OpenExample(replayed, c.resetRate);
    const FileResult r = ReplaySession(replayed, recorded);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.message, std::string("The run went another way than the recording: ") + c.says);
    EXPECT_EQ(replayed.CycleCount, c.endsAt);
  }
}

}  // namespace
}  // namespace vm
