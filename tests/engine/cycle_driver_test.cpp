/*
 * Runs whole modules cycle by cycle and checks which factories take a turn, how many rounds they
 * get and what is counted, shown or replayed around them. The fixture's host records trace lines,
 * messages and presented areas, and most checks read those records or the factory's counters.
 * Hooks on the trace also let a test change state or throw at an exact point inside a round. A
 * cycle first raises CycleCount, then gives the factories their rounds, and moves the life
 * counters and the history clock on afterwards, so an error that escapes leaves those two where
 * they were.
 */
#include "engine/cycle_driver.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "cycle_test_support.h"
#include "model/errors.h"
#include "engine/run_commands.h"
#include "support/temp_dir.h"

namespace vm {
namespace {

using test::CycleFixture;
using test::Points;

// The work around the factories does not depend on having one. HistoryCycle starts at 1 and has
// moved on twice, so it stands one ahead of CycleCount.
TEST_F(CycleFixture, AnEmptyModuleStillCountsTracesAndAutomates) {
  m.Header.ScreenUpdateRate = 3;
  m.Header.ScreenUpdateCountdown = 0;
  RunTraced(2);
  EXPECT_EQ(host.trace, (std::vector<std::string>{"Cycle: 1", "Cycle: 2"}));
  EXPECT_EQ(m.CycleCount, 2);
  EXPECT_EQ(+m.Header.ScreenUpdateCountdown, 1);  // reloaded to 3, then 2, 1
  EXPECT_EQ(m.History.HistoryCycle, 3);
}

// Each round moves the points before it reports them, so the start position 10 is not seen: point
// 1 shows 13, then 16, and point 2 goes from 50, 50 to 49, 48 and 48, 46. With two draws per cycle
// both moves fall in cycle 1.
TEST_F(CycleFixture, TraceShowsEachRoundsDrawnPositions) {
  TFactory& f = AddFactory("AB");
  SetStraightMotion(f, 10, 20, 3, 0, 50, 50, -1, -2);
  f.rec().Settings.DrawsPerCycle.value = 2;
  RunTraced(1);
  ASSERT_GE(host.trace.size(), 5u);
  EXPECT_EQ(host.trace[0], "Cycle: 1");
  EXPECT_EQ(host.trace[1], "    Factory: AB");
  EXPECT_EQ(host.trace[2], "        Control Points x1 y1 x2 y2: 13 20 49 48");
  EXPECT_EQ(PointLines(), (std::vector<std::string>{Points(13, 20, 49, 48), Points(16, 20, 48, 46)}));
  EXPECT_EQ(+f.rec().Settings.DrawCount, 3);  // 1 after the reset, one per round
}

TEST_F(CycleFixture, NoTraceLinesWithTheGeneralTraceOff) {
  AddFactory();
  RunModule(m);
  RunCycle(m);
  EXPECT_TRUE(host.trace.empty());
}

// Cycle counts: a wait before the first drawing, then the lengths of the on and off phases that
// alternate.
struct LifeCase {
  int lifeStart, lifeOn, lifeOff;
  std::vector<int> drawn;  // cycles 1..10 in which the factory draws
};

class LifePhases : public CycleFixture, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(LifePhases, DecideTheCyclesAFactoryDraws) {
  const LifeCase& c = GetParam();
  TFactorySettings& s = AddFactory().rec().Settings;
  s.LifeStart.value = static_cast<std::int16_t>(c.lifeStart);
  s.LifeOn.value = static_cast<std::int16_t>(c.lifeOn);
  s.LifeOff.value = static_cast<std::int16_t>(c.lifeOff);
  RunTraced(10);
  EXPECT_EQ(CyclesDrawnBy("000"), c.drawn);
}

// A wait of 3 puts the first drawing in cycle 4, and an off phase of 0 means no pause afterwards.
// On 2 and off 3 draws in 1 and 2, rests in 3 to 5, and draws again in 6 and 7. An on phase of 0
// draws nothing at all.
INSTANTIATE_TEST_SUITE_P(Cycle, LifePhases,
                         ::testing::Values(LifeCase{3, 2, 0, {4, 5, 6, 7, 8, 9, 10}}, LifeCase{0, 2, 3, {1, 2, 6, 7}},
                                           LifeCase{0, 1, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, LifeCase{0, 0, 0, {}},
                                           LifeCase{2, 1, 1, {3, 5, 7, 9}}));

// The tenth cycle is still drawn in full; the flag is set after its rounds and takes effect from
// the eleventh.
TEST_F(CycleFixture, TotalLifeShutsTheFactoryDownAtTheEndOfThatCycle) {
  AddFactory().rec().Settings.TotalLife = 10;
  RunTraced(9);
  EXPECT_EQ(+m.FactoryList[0]->rec().Settings.ShutDown, 0);
  RunCycle(m);
  EXPECT_EQ(+m.FactoryList[0]->rec().Settings.ShutDown, 1);
  RunCycle(m);
  EXPECT_EQ(CyclesDrawnBy("000"), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// The counters belong to the cycle and not to the rounds: two cycles without a round still take
// LifeOn from 5 to 3 and the point's life from 4 to 2.
TEST_F(CycleFixture, NoRoundsForZeroOrNegativeDrawsPerCycleButTheCountersAdvance) {
  for (const std::int16_t draws : {std::int16_t{0}, std::int16_t{-3}}) {
    m.FactoryList.clear();
    host.trace.clear();
    TFactory& f = AddFactory();
    f.rec().Settings.DrawsPerCycle.value = draws;
    f.rec().Settings.LifeOn.value = 5;
    f.rec().Point[0].Life.value = 4;
    RunModule(m);
    RunTraced(2);
    EXPECT_TRUE(CyclesDrawnBy("000").empty()) << draws;
    EXPECT_EQ(+f.rec().Settings.LifeOnLeft, 3) << draws;
    EXPECT_EQ(+f.rec().Point[0].LifeLeft, 2) << draws;
  }
}

// The hook lowers the setting to 1 while round 1 is under way. Three position lines show that the
// loop keeps the count it started with.
TEST_F(CycleFixture, DrawsPerCycleIsReadOnceBeforeTheRounds) {
  TFactory& f = AddFactory();
  f.rec().Settings.DrawsPerCycle.value = 3;
  host.onTrace = [&](std::string_view line) {
    if (line.rfind("    Factory: ", 0) == 0) f.rec().Settings.DrawsPerCycle.value = 1;
  };
  RunTraced(1);
  EXPECT_EQ(PointLines().size(), 3u);
}

TEST_F(CycleFixture, SkipDrawHoldsForTheFactorysRemainingRoundsOnly) {
  TFactory& a = AddFactory("A");
  TFactory& b = AddFactory("B");
  a.rec().Settings.DrawsPerCycle.value = 2;
  // Makes the hook fire once. Otherwise it would set the flag again in the second cycle, where A
  // has to draw both rounds and go from 1 to 3.
  bool skipped = false;
  host.onTrace = [&](std::string_view line) {
    // As a path correction would after the first move of the run.
    if (line == "    Factory: A" && !skipped) m.SkipDraw = skipped = true;
  };
  RunTraced(1);
  EXPECT_EQ(PointLines().size(), 3u);  // both rounds of A still move
  EXPECT_EQ(+a.rec().Settings.DrawCount, 1);
  // B drew its round in the same cycle, so the flag is cleared between factories.
  EXPECT_EQ(+b.rec().Settings.DrawCount, 2);
  RunCycle(m);
  EXPECT_EQ(+a.rec().Settings.DrawCount, 3);
}

// The error is caught around the single round, and ShutDown is looked at when a factory's turn
// begins, not between its rounds. The factory therefore finishes this cycle, with a DrawCount of 1
// + 3 = 4, and sits out the next one without a second message.
TEST_F(CycleFixture, AFactoryErrorInRoundTwoOfFourShowsOneMessageAndRoundsThreeAndFourStillRun) {
  TFactory& f = AddFactory("Z9");
  f.rec().Settings.DrawsPerCycle.value = 4;
  int factoryLines = 0;
  host.onTrace = [&](std::string_view line) {
    // Throws in the second round only. The positions line comes after this one, so the failed
    // round leaves no such line.
    if (line.rfind("    Factory: ", 0) == 0 && ++factoryLines == 2) throw FactoryError(ErrorKind::DivideByZero);
  };
  std::vector<int> showingDuringMessage;
  // MessageShowing has to be set while the host shows the box and cleared once it returns, so it
  // is sampled from inside the call.
  host.onMessage = [&] { showingDuringMessage.push_back(m.MessageShowing); };
  RunTraced(1);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], "Divide by zero exception in factory (Z9). Factory will be disabled.");
  EXPECT_EQ(host.captions[0], "Vistamill Error");
  EXPECT_EQ(showingDuringMessage, std::vector<int>{1});
  EXPECT_EQ(m.MessageShowing, 0);
  EXPECT_EQ(factoryLines, 4);
  EXPECT_EQ(PointLines().size(), 3u);         // round 2 ended before its positions line
  EXPECT_EQ(+f.rec().Settings.DrawCount, 4);  // rounds 1, 3 and 4 drew
  EXPECT_EQ(+f.rec().Settings.ShutDown, 1);
  RunCycle(m);
  EXPECT_EQ(CyclesDrawnBy("Z9"), std::vector<int>{1});
  EXPECT_EQ(host.messages.size(), 1u);
}

// The detail given with the error takes the place at the head of the message where other kinds put
// their own text.
TEST_F(CycleFixture, TheWorkLimitErrorShowsItsDetail) {
  AddFactory();
  host.onTrace = [&](std::string_view line) {
    if (line.rfind("    Factory: ", 0) == 0) throw FactoryError(ErrorKind::WorkLimit, "Turtle program too long");
  };
  RunTraced(1);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], "Turtle program too long exception in factory (000). Factory will be disabled.");
}

// A "Bitmap" factory whose picture cannot be opened is shut down with the
// message every failing round gives; the picture and the reason come beside it.
TEST_F(CycleFixture, APictureThatCannotBeOpenedKeepsTheErrorTextWithFileAndReasonBeside) {
  test::TempDir dir;
  test::WriteBytes(dir.File("broken.bmp"), {'B', 'M'});  // the recording host decodes nothing
  struct Case {
    std::string file, message, detail;
  };
  const Case cases[] = {
      {dir.File("none.bmp"), "Opening file exception in factory (B7). Factory will be disabled.",
       dir.File("none.bmp") + ": the file does not exist"},
      {dir.File("broken.bmp"), "Invalid image file exception in factory (B7). Factory will be disabled.",
       dir.File("broken.bmp") + ": it cannot be read as a picture"},
  };
  // The messages and details are emptied for each case so that the counts below belong to that
  // case alone. The captions are not, which is why only the last one is read.
  for (const Case& c : cases) {
    StopModule(m);
    m.FactoryList.clear();
    host.messages.clear();
    host.details.clear();
    TFactory& f = AddFactory("B7");
    f.rec().Settings.DrawMode = 29;  // "Bitmap"
    f.rec().Settings.DrawStrength6.set(c.file);
    RunTraced(1);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], c.message);
    EXPECT_EQ(host.details, std::vector<std::string>{c.detail});
    EXPECT_EQ(host.captions.back(), "Vistamill Error");
    EXPECT_EQ(+f.rec().Settings.ShutDown, 1);
  }
}

// Only a FactoryError is turned into a message and a shutdown. Anything else leaves RunCycle at
// once: B gets no turn, and A is not disabled.
TEST_F(CycleFixture, AnyOtherErrorAbandonsTheRestOfTheCycle) {
  AddFactory("A");
  AddFactory("B");
  host.onTrace = [&](std::string_view line) {
    if (line == "    Factory: A") throw std::runtime_error("not a factory error");
  };
  // The hook that throws hangs on a trace line, so without the trace this cycle would run through.
  m.Header.GeneralTrace = 1;
  RunModule(m);
  EXPECT_THROW(RunCycle(m), std::runtime_error);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_TRUE(CyclesDrawnBy("B").empty());
  EXPECT_EQ(m.CycleCount, 1);
  EXPECT_EQ(m.History.HistoryCycle, 1);                        // the clock did not move
  EXPECT_EQ(+m.FactoryList[0]->rec().Settings.LifeOnLeft, 1);  // nor the counters
  EXPECT_EQ(+m.FactoryList[0]->rec().Settings.ShutDown, 0);
}

// Shut down and inactive differ in the counters: here LifeOn still falls from 3 to 2, while an
// inactive factory keeps its 3.
TEST_F(CycleFixture, ShutDownFactoriesSitOutButTheirCountersAdvance) {
  TFactory& f = AddFactory();
  f.rec().Settings.LifeOn.value = 3;
  RunModule(m);
  f.rec().Settings.ShutDown = 1;
  RunTraced(1);
  EXPECT_TRUE(CyclesDrawnBy("000").empty());
  EXPECT_EQ(+f.rec().Settings.LifeOnLeft, 2);
}

TEST_F(CycleFixture, InactiveFactoriesNeitherDrawNorCount) {
  TFactory& f = AddFactory();
  f.rec().Settings.Active = 0;
  f.rec().Settings.LifeOn.value = 3;
  RunTraced(2);
  EXPECT_TRUE(CyclesDrawnBy("000").empty());
  EXPECT_EQ(+f.rec().Settings.LifeOnLeft, 3);
}

// A round is stored with the cycle in which it is to be drawn again: cycle 7 plus a length of 5 is
// 12. The entry keeps the drawn positions, so the replay does not depend on where the points are
// by then.
TEST_F(CycleFixture, HistoryLengthFiveDrawsCycleSevensRoundAgainInCycleTwelve) {
  TFactory& f = AddFactory();
  f.rec().Settings.HistoryLength.value = 5;
  RunTraced(7);
  ASSERT_EQ(m.HistoryInUse, 1);
  const HistoryEntry& e = m.History.Entries[6];  // one round per cycle
  EXPECT_EQ(e.DueCycle, 12);
  EXPECT_EQ(e.factory, &f);
  EXPECT_EQ(PointLines()[6], Points(e.x1, e.y1, e.x2, e.y2));
  EXPECT_EQ(m.History.HistoryWriteIndex, 7);
  // Eleven cycles have now run and the clock reads 12.
  for (int i = 0; i < 4; ++i) RunCycle(m);
  EXPECT_EQ(m.History.HistoryCycle, 12);  // due at the start of the next cycle
}

// The length of 300 puts the first replay in cycle 301, so the 67 cycles here only record. Round
// 201 goes back to entry 0, overwriting the oldest round, and leaves the write index at 1.
TEST_F(CycleFixture, TheHistoryRingWrapsAfterTwoHundredRounds) {
  TFactory& f = AddFactory();
  f.rec().Settings.HistoryLength.value = 300;
  f.rec().Settings.DrawsPerCycle.value = 3;
  RunModule(m);
  for (int i = 0; i < 67; ++i) RunCycle(m);  // 201 rounds
  EXPECT_EQ(m.History.HistoryWriteIndex, 1);
  EXPECT_EQ(m.History.Entries[0].DueCycle, 67 + 300);
}

// The round recorded in cycle 1 falls due in cycle 3, and the three further cycles run past that
// point. An entry holds a plain pointer to its factory, so the replay must not follow it once the
// factory has left the list.
TEST_F(CycleFixture, ADeletedFactoryIsNeverReplayed) {
  AddFactory().rec().Settings.HistoryLength.value = 2;
  AddFactory("KEEP");
  RunModule(m);
  RunCycle(m);
  // Removed from the list without telling the history: the replay must not touch it.
  m.FactoryList.erase(m.FactoryList.begin());
  for (int i = 0; i < 3; ++i) RunCycle(m);
  EXPECT_EQ(m.CycleCount, 4);
}

// A replay reads its entry without clearing it: entry 0 keeps 1 + 1 = 2, and entry 1 gets 2 + 1 =
// 3.
TEST_F(CycleFixture, EntriesStayInTheRingAfterTheirReplay) {
  AddFactory().rec().Settings.HistoryLength.value = 1;
  RunModule(m);
  RunCycle(m);
  RunCycle(m);  // replays entry 0 and records the next round in entry 1
  EXPECT_EQ(m.History.Entries[0].DueCycle, 2);
  EXPECT_EQ(m.History.Entries[1].DueCycle, 3);
}

struct UpdateRateCase {
  int rate;
  std::vector<int> presented;  // of cycles 1..8
};

class ScreenUpdates : public CycleFixture, public ::testing::WithParamInterface<UpdateRateCase> {};

// The area is marked as changed before every cycle, because a cycle with nothing changed presents
// nothing whatever the countdown says.
TEST_P(ScreenUpdates, PresentTheChangedAreaEveryRateCycles) {
  m.Header.ScreenUpdateRate = static_cast<std::int16_t>(GetParam().rate);
  m.Header.ScreenUpdateCountdown = 0;
  RunModule(m);
  std::vector<int> presented;
  for (int cycle = 1; cycle <= 8; ++cycle) {
    m.canvas.ExtendChangedArea(1, 2, 3, 4);
    const std::size_t before = host.presented.size();
    RunCycle(m);
    if (host.presented.size() > before) presented.push_back(cycle);
  }
  EXPECT_EQ(presented, GetParam().presented);
}

// With rate 3 the countdown of 0 presents in cycle 1 and is reloaded; it then runs 2, 1, 0, and
// cycle 4 is the next to present. A rate of 0 behaves like 1.
INSTANTIATE_TEST_SUITE_P(Cycle, ScreenUpdates,
                         ::testing::Values(UpdateRateCase{3, {1, 4, 7}}, UpdateRateCase{1, {1, 2, 3, 4, 5, 6, 7, 8}},
                                           UpdateRateCase{0, {1, 2, 3, 4, 5, 6, 7, 8}},
                                           UpdateRateCase{2, {1, 3, 5, 7}}));

// The second cycle finds no changed area and adds nothing, so the total stays at one.
TEST_F(CycleFixture, PresentingClearsTheChangedAreaAndNothingUnchangedIsPresented) {
  RunModule(m);
  m.canvas.ExtendChangedArea(1, 2, 3, 4);
  RunCycle(m);
  EXPECT_EQ(+m.canvas.ChangedAreaValid, 0);
  RunCycle(m);
  EXPECT_EQ(host.presented.size(), 1u);
}

// The flag marks the first cycle of a stroke, so it is dropped after one cycle. With painting off,
// the cycle leaves it alone.
TEST_F(CycleFixture, TheEndOfACycleEndsTheStrokeStartWhilePainting) {
  RunModule(m);
  m.PaintingActive = 1;
  m.StrokeStarted = 1;
  RunCycle(m);
  EXPECT_EQ(m.StrokeStarted, 0);
  m.PaintingActive = 0;
  m.StrokeStarted = 1;
  RunCycle(m);
  EXPECT_EQ(m.StrokeStarted, 1);
}

// A life of 1 runs out in each cycle, so point 1 goes back to 10 and is seen at 10 + 2 = 12 every
// time. Point 2 has no such life set and goes on to 61, 62 and 63.
TEST_F(CycleFixture, ControlPointLifeOneRestartsThePointEveryOnCycle) {
  TFactory& f = AddFactory();
  SetStraightMotion(f, 10, 10, 2, 0, 60, 60, 1, 0);
  f.rec().Point[0].Life.value = 1;
  RunTraced(3);
  EXPECT_EQ(PointLines(),
            (std::vector<std::string>{Points(12, 10, 61, 60), Points(12, 10, 62, 60), Points(12, 10, 63, 60)}));
}

// The wait of 3 covers cycles 1 to 3, where the three counters must hold. Cycle 4 is the first on
// cycle and takes one from each.
TEST_F(CycleFixture, LifeCountersOnlyRunInTheOnPhase) {
  TFactory& f = AddFactory();
  f.rec().Settings.LifeStart.value = 3;
  f.rec().Point[1].Life.value = 5;
  f.rec().Colors.Life.value = 50;
  f.rec().Magnetics.LifeOn.value = 4;
  RunTraced(3);
  EXPECT_EQ(+f.rec().Point[1].LifeLeft, 5);
  EXPECT_EQ(+f.rec().Colors.ColorLifeCountdown, 50);
  EXPECT_EQ(+f.rec().Magnetics.MagLifeOnLeft, 4);
  RunCycle(m);
  EXPECT_EQ(+f.rec().Point[1].LifeLeft, 4);
  EXPECT_EQ(+f.rec().Colors.ColorLifeCountdown, 49);
  EXPECT_EQ(+f.rec().Magnetics.MagLifeOnLeft, 3);
}

// Calls the counter step directly, without drawing. One on cycle empties the on counter, two off
// cycles follow, and when the off counter reaches 0 both are reloaded together, which gives the
// pair 1, 2 in the third place.
TEST_F(CycleFixture, MagneticLifeAlternatesAndReloads) {
  TFactory& f = AddFactory();
  f.rec().Magnetics.LifeOn.value = 1;
  f.rec().Magnetics.LifeOff.value = 2;
  RunModule(m);
  std::vector<std::pair<int, int>> seen;
  for (int i = 0; i < 4; ++i) {
    AdvanceFactoryCounters(m, f, i + 1);
    seen.emplace_back(+f.rec().Magnetics.MagLifeOnLeft, +f.rec().Magnetics.MagLifeOffLeft);
  }
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 2}, {0, 1}, {1, 2}, {0, 2}}));
}

}  // namespace
}  // namespace vm
