// Recorded sessions: the text form reads back as written, bad texts are
// refused with the line and the reason, and a replay of a recorded session
// draws what the recorded run drew.

#include "engine/session.h"

#include <gtest/gtest.h>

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

TEST(Session, TheTextReadsBackAsWritten) {
  Session s;
  s.seed = 4242;
  // An event lists its cycle, kind, index and then up to four numbers a to d; those left out take
  // their defaults. Two events share cycle 7, so their order within the cycle has to survive as
  // well.
  s.events = {{0, SessionEventKind::Interactive, -1, 3, 900},
              {7, SessionEventKind::MarkerPress, 1, 0, 1, 5, 6},
              {7, SessionEventKind::MarkerMove, 1, 25, 6},
              {9, SessionEventKind::MasterColor, -1, 2, 0x00112233},
              {12, SessionEventKind::Restart}};
  s.endCycle = 30;
  Session back;
  ASSERT_TRUE(ParseSession(SessionText(s), back));
  EXPECT_EQ(SessionText(back), SessionText(s));
  // Equal texts alone would not reveal a value that writing and reading both lose, so the count
  // and one event's fields are looked at directly.
  EXPECT_EQ(back.events.size(), 5u);
  EXPECT_EQ(back.events[1].kind, SessionEventKind::MarkerPress);
  EXPECT_EQ(back.events[1].d, 6);
}

// The messages are compared in full, so a change of wording has to be made here too. The
// incomplete event stops after the first of its four numbers. The last case has a good header and
// seed but no end line, and is refused rather than replayed up to an unknown cycle.
TEST(Session, ATextThatIsNoSessionIsRefusedWithTheLine) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"", "the session is empty"},
      {"hello\n", "line 1 is not part of a session: no session header"},
      {"vistamill-session 1\nseed 1\nevent 3 jump -1 0 0 0 0\nend 4\n", "line 3 is not part of a session: an unknown event \"jump\""},
      {"vistamill-session 1\nseed 1\nevent 3 restart -1 0\nend 4\n", "line 3 is not part of a session: an incomplete event"},
      {"vistamill-session 1\nseed 1\n", "the session has no end line"},
  };
  for (const auto& c : cases) {
    Session s;
    const FileResult r = ParseSession(c.text, s);
    EXPECT_FALSE(r) << c.text;
    EXPECT_EQ(r.message, c.says) << c.text;
  }
}

TEST(Session, AReplayDrawsWhatTheRecordedRunDrew) {
  test::RecordingHost host;
  Module live(host);
  live.canvas.CreateImageBuffer(0, 100, 100);
  ASSERT_TRUE(OpenModuleFile(live, Example()));
  live.FixedClockSeed = 99;
  RunModule(live);
  // Recording is switched on after RunModule and before the first cycle, so the events applied in
  // the loop are the ones it holds.
  live.Recording.emplace();
  // Events between cycles, as the window applies them: a drag of the first
  // factory's marker, bars, a colour, a stroke and an automatic restart.
  for (int cycle = 0; cycle < 40; ++cycle) {
    // The drag spans three cycles, with a RunCycle between press, move and release, so its
    // intermediate states influence the drawing. The restart at cycle 20 leaves another 20 cycles
    // to be drawn after it.
    if (cycle == 3) ApplySessionEvent(live, {0, SessionEventKind::MarkerPress, 0, 0, 0, 4, 4});
    if (cycle == 4) ApplySessionEvent(live, {0, SessionEventKind::MarkerMove, 0, 30, 12});
    if (cycle == 5) ApplySessionEvent(live, {0, SessionEventKind::MarkerRelease, 0, 0});
    if (cycle == 8) ApplySessionEvent(live, {0, SessionEventKind::Interactive, -1, 1, 20000});
    if (cycle == 9) ApplySessionEvent(live, {0, SessionEventKind::MasterColor, -1, 1, 0x000080FF});
    if (cycle == 11) ApplySessionEvent(live, {0, SessionEventKind::StrokePress, -1, 0, 10, 10});
    if (cycle == 12) ApplySessionEvent(live, {0, SessionEventKind::StrokeMove, -1, 60, 40});
    if (cycle == 13) ApplySessionEvent(live, {0, SessionEventKind::StrokeRelease});
    if (cycle == 20) ApplySessionEvent(live, {0, SessionEventKind::Restart});
    RunCycle(live);
  }
  // The seed has to be the 99 given to FixedClockSeed above. The replayed module is given no seed
  // of its own here, so it can only get it from the session.
  Session recorded{99, *live.Recording, live.CycleCount};
  Session read;
  ASSERT_TRUE(ParseSession(SessionText(recorded), read));

  Module replayed(host);
  replayed.canvas.CreateImageBuffer(0, 100, 100);
  ASSERT_TRUE(OpenModuleFile(replayed, Example()));
  // The replay uses the session parsed from text, not the one in memory, so a value lost in the
  // text form would show up as a different picture.
  ReplaySession(replayed, read);
  EXPECT_EQ(replayed.CycleCount, live.CycleCount);
  EXPECT_TRUE(replayed.canvas.Block(0) == live.canvas.Block(0));
}

}  // namespace
}  // namespace vm
