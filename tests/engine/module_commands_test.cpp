/*
 * Drives the commands that start, stop, clear, restart and renew a module, together with the cycle
 * count, the trace log, the draw box and the reset of a single factory. A recording host takes the
 * place of the window: it supplies the clock and keeps the captions, timer intervals and trace
 * lines for comparison. RunModule prepares the run-time state, so the tests set the header and
 * factories before calling it.
 */
#include <gtest/gtest.h>

#include "engine/factory_reset.h"
#include "state/module.h"
#include "support/recording_host.h"
#include "engine/cycle_driver.h"
#include "engine/run_commands.h"

namespace vm {
namespace {

// The host is declared before the module because members are built in that order and the module is
// constructed from it. The canvas is made last, in the constructor body.
struct ModuleFixture : ::testing::Test {
  ModuleFixture() { module.canvas.CreateImageBuffer(0, 20, 10); }
  test::RecordingHost host;
  Module module{host};
};

TEST_F(ModuleFixture, RunFillsTheSameNoiseTableAndReseedsFromTheClock) {
  RunModule(module);
  RandomGenerator r;
  // The table comes from a generator seeded with 777, so it is the same in each run. The generator
  // is seeded afresh after that, or the random numbers of a run would repeat too.
  r.Seed(777);
  // The cast rounds the expected number to float as the table does, which makes an exact
  // comparison possible.
  for (float n : module.NoiseTable) ASSERT_EQ(n, static_cast<float>(r.RandomReal()));
  EXPECT_EQ(module.Rng.seed(), RandomGenerator::SeedFromClock(host.clock));
  EXPECT_EQ(module.Running, 1);
  EXPECT_EQ(module.CycleCount, 0);
  EXPECT_EQ(module.History.HistoryCycle, 1);
  EXPECT_EQ(module.Interactive.SmallStep[15], 1);
  EXPECT_EQ(module.Interactive.LargeStep[0], 333);
}

TEST_F(ModuleFixture, FixedClockSeedReplacesTheClock) {
  // A seed other than 0 takes the place of the host's clock and makes a run repeatable.
  module.FixedClockSeed = 42;
  RunModule(module);
  EXPECT_EQ(module.Rng.seed(), 42u);
}

TEST_F(ModuleFixture, RunWithoutCanvasDoesNothing) {
  module.canvas.FreeImageBuffer(0);
  RunModule(module);
  EXPECT_EQ(module.Running, 0);
}

TEST_F(ModuleFixture, BufferWritesMakesASnapshotThatStopFrees) {
  module.FactoryList.push_back(MakeNewFactory());
  module.FactoryList[0]->rec().Settings.BufferWrites = 1;
  // The pixel is written before the run, so finding it in buffer 1 shows that the snapshot is a
  // copy of the canvas and not a blank buffer.
  module.canvas.WritePixel(0, 3, 3, 1, 2, 3);
  RunModule(module);
  ASSERT_TRUE(module.canvas.Exists(1));
  EXPECT_EQ(module.canvas.ReadPixel(1, 3, 3), (RGB{1, 2, 3}));
  StopModule(module);
  EXPECT_FALSE(module.canvas.Exists(1));
  EXPECT_EQ(+module.canvas.SnapshotInUse, 0);
}

TEST_F(ModuleFixture, HistoryInUseWhenALengthIsSetOrAnimated) {
  module.FactoryList.push_back(MakeNewFactory());
  RunModule(module);
  EXPECT_EQ(module.HistoryInUse, 0);
  // No length is set here, only a change type. A length that is animated can grow during the run,
  // so the history is needed from the start.
  module.FactoryList[0]->rec().Settings.HistoryLength.control.ValueChangeType = 3;
  RunModule(module);
  EXPECT_EQ(module.HistoryInUse, 1);
}

TEST_F(ModuleFixture, AutoResetTimerStartsWithRunAndStopsWithStop) {
  module.Header.AutoResetTimer = 5;
  RunModule(module);
  StopModule(module);
  // The header's 5 reaches the host as 5000, and an interval of 0 switches the timer off.
  EXPECT_EQ(host.timerIntervals, (std::vector<int>{5000, 0}));
}

TEST_F(ModuleFixture, ClearBlanksTheCanvasAndKeepsRunning) {
  RunModule(module);
  module.canvas.WritePixel(0, 1, 1, 255, 255, 255);
  ClearModule(module);
  EXPECT_EQ(module.canvas.ReadPixel(0, 1, 1), RGB{});
  EXPECT_EQ(module.Running, 1);
}

TEST_F(ModuleFixture, RestartWhileStoppedClearsAndRuns) {
  module.canvas.WritePixel(0, 1, 1, 255, 255, 255);
  RestartModule(module);
  EXPECT_EQ(module.canvas.ReadPixel(0, 1, 1), RGB{});
  EXPECT_EQ(module.Running, 1);
}

// Title, AutoRun and AutoWallpaperRate outlive a new module, while the other header fields set
// here return to their defaults. The values differ from the defaults so that a reset can be told
// from a field left alone.
TEST_F(ModuleFixture, NewModuleResetsOnlyItsDefaults) {
  module.Header.ScreenUpdateRate = 9;
  module.Header.GeneralTrace = 1;
  module.Header.AutoRun = 1;
  module.Header.AutoWallpaperRate = 4;
  module.Header.ModTitle.set("Title");
  module.Header.AutoSaveName.set("AB");
  module.Header.InteractDesc[3].set("four");
  module.Trailer.InteractDesc2[7].set("sixteen");
  module.FactoryList.push_back(MakeNewFactory());
  // This is a plain pointer into the list that owns the factory. Emptying the list must also clear
  // it, or it would point at a destroyed factory.
  module.SelectedFactory = module.FactoryList[0].get();
  module.ModuleFileName = "/tmp/x.vmd";
  module.canvas.WritePixel(0, 1, 1, 255, 0, 0);
  RunModule(module);
  NewModule(module);
  EXPECT_EQ(module.Running, 0);
  EXPECT_TRUE(module.FactoryList.empty());
  EXPECT_EQ(module.SelectedFactory, nullptr);
  EXPECT_EQ(host.caption, "Vistamill - Untitled");
  EXPECT_EQ(+module.Header.ScreenUpdateRate, 1);
  EXPECT_EQ(+module.Header.GeneralTrace, 0);
  EXPECT_EQ(module.Header.AutoSaveName.str(), "PIC");
  EXPECT_EQ(module.Header.InteractDesc[3].str(), "");
  EXPECT_EQ(module.Trailer.InteractDesc2[7].str(), "");
  EXPECT_EQ(+module.Header.AutoRun, 1);
  EXPECT_EQ(+module.Header.AutoWallpaperRate, 4);
  EXPECT_EQ(module.Header.ModTitle.str(), "Title");
  EXPECT_EQ(module.canvas.ReadPixel(0, 1, 1), (RGB{255, 0, 0}));  // the canvas is not cleared
}

TEST_F(ModuleFixture, CaptionNamesTheFilePart) {
  EXPECT_EQ(CaptionText(module), "Vistamill - Untitled");
  // Only the part after the last slash is shown; with no file name the caption falls back to
  // "Untitled".
  module.ModuleFileName = "/home/u/Modules/Spiral.vmd";
  EXPECT_EQ(CaptionText(module), "Vistamill - Spiral.vmd");
}

TEST_F(ModuleFixture, CyclesCountAndTraceWithNoFactories) {
  module.Header.GeneralTrace = 1;
  RunModule(module);
  for (int i = 0; i < 3; ++i) RunCycle(module);
  EXPECT_EQ(module.CycleCount, 3);
  // The count starts at 0 and the trace is numbered from 1, so each line carries the count reached
  // by that cycle.
  EXPECT_EQ(host.trace, (std::vector<std::string>{"Cycle: 1", "Cycle: 2", "Cycle: 3"}));
}

TEST_F(ModuleFixture, TraceLogKeepsTheLast2001Lines) {
  for (int i = 1; i <= 2500; ++i) module.AddTraceItem("line " + std::to_string(i));
  ASSERT_EQ(module.Trace.Lines().size(), 2001u);
  // Of 2500 lines the last 2001 stay, and 2500 - 2001 + 1 = 500 is the oldest. The host is still
  // handed all of them, as the limit belongs to the log.
  EXPECT_EQ(module.Trace.Lines().front(), "line 500");
  EXPECT_EQ(module.Trace.Lines().back(), "line 2500");
  EXPECT_EQ(host.trace.size(), 2500u);
}

TEST_F(ModuleFixture, DrawBoxIsCentredAndMarkersMoveWithIt) {
  module.FactoryList.push_back(MakeNewFactory());
  module.FactoryList[0]->Left = 5;
  module.FactoryList[0]->Top = 5;
  // Half the spare room is (41 - 20) / 2 = 10 across and (30 - 10) / 2 = 10 down. The box is one
  // less than the canvas in each direction, and the marker shifts with it from 5 to 15.
  PositionDrawBox(module, 41, 30);  // canvas 20 x 10
  EXPECT_EQ(module.DrawBoxLeft, 10);
  EXPECT_EQ(module.DrawBoxTop, 10);
  EXPECT_EQ(module.DrawBoxWidth, 19);
  EXPECT_EQ(module.DrawBoxHeight, 9);
  EXPECT_EQ(module.FactoryList[0]->Left, 15);
  // The spare room is negative here and is taken as 0. The box moves back by 10 and takes the
  // marker with it, from 15 to 5.
  PositionDrawBox(module, 15, 5);  // narrower than the canvas: left 0
  EXPECT_EQ(module.DrawBoxLeft, 0);
  EXPECT_EQ(module.DrawBoxTop, 0);
  EXPECT_EQ(module.FactoryList[0]->Left, 5);
}

// The first off phase lasts for LifeStart, 5, and not for LifeOff, 2; the on phase begins when it
// runs out. A magnet has no such delay and gets both its counts, 4 and 6, at once.
TEST(ResetFactory, LifeStartBecomesAnInitialOffPhase) {
  test::RecordingHost host;
  Module module(host);
  auto f = MakeNewFactory();
  auto& s = f->rec().Settings;
  s.LifeStart.value = 5;
  s.LifeOn.value = 3;
  s.LifeOff.value = 2;
  s.ShutDown = 1;
  s.Active = 0;
  s.PaintLinkOn = 1;
  s.NameEdit.set("F1");
  f->rec().Magnetics.LifeOn.value = 4;
  f->rec().Magnetics.LifeOff.value = 6;
  ResetFactory(module, *f);
  EXPECT_EQ(+s.LifeOnLeft, 0);
  EXPECT_EQ(+s.LifeOffLeft, 5);
  EXPECT_EQ(+s.DrawCount, 1);
  EXPECT_EQ(+s.IsActive, 0);
  EXPECT_EQ(+s.ShutDown, 0);
  EXPECT_EQ(+s.PaintLinkOn, 0);
  EXPECT_EQ(f->Caption, "F1");
  EXPECT_EQ(+f->rec().Magnetics.MagLifeOnLeft, 4);
  EXPECT_EQ(+f->rec().Magnetics.MagLifeOffLeft, 6);
}

}  // namespace
}  // namespace vm
