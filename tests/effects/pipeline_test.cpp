#include <gtest/gtest.h>

#include "model/errors.h"
#include "pipeline_fixture.h"

namespace vm {
namespace {

using test::PipelineFixture;

constexpr int kNoOperation = 1;
constexpr int kModAdd = 4, kModUsePrevious = 10;
constexpr int kWorkingAdd = 5, kXYAdd = 6, kFilter = 29, kGoto = 30, kPinXY = 31, kPinRGB = 32;

TEST_F(PipelineFixture, NoneBelowALevelInUseIsEnteredWithAZeroResult) {
  ctx().DetailTraceOn = 1;
  SetLevel(1, kNoOperation, kModAdd, 0.4f);
  SetLevel(2, 0);
  SetLevel(3, kNoOperation, kModUsePrevious);
  SetLevel(4, 0, kModAdd, 0.9f, kWorkingAdd, 100);  // beyond LevelCount: never entered
  ctx().LevelCount = 3;
  PlotWorkingPixel(m, 3, 4, 10, 20, 30, 0, 1, 0.0f);
  EXPECT_EQ(At(3, 4), (RGB{10, 20, 30}));
  const std::vector<std::string> expected = {
      "            Effect Level: 3",    "                x1 y1: 3 4",
      "                rgb: 10 20 30",
      "                Func Result: 0",  // level 3 takes level 2's result
      "            Effect Level: 2",    "                x1 y1: 3 4",
      "                rgb: 10 20 30",  "                Func Result: 0",
      "            Effect Level: 1",    "                x1 y1: 3 4",
      "                rgb: 10 20 30",  "                Func Result: 0.400000005960464"};
  EXPECT_EQ(Trace(), expected);
}

TEST_F(PipelineFixture, NoLevelInUseStillRunsLevelOnesDestination) {
  SetLevel(1, 0, kModAdd, 1.0f, kWorkingAdd, 5, 6, 7);
  ctx().LevelCount = 0;
  PlotWorkingPixel(m, 1, 1, 10, 10, 10, 0, 1, 0.0f);
  EXPECT_EQ(At(1, 1), (RGB{15, 16, 17}));
  EXPECT_TRUE(Trace().empty());
}

TEST_F(PipelineFixture, AllNoneWritesThePixelUnchanged) {
  PlotWorkingPixel(m, 15, 11, 1, 2, 3, 0, 1, 0.0f);
  EXPECT_EQ(At(15, 11), (RGB{1, 2, 3}));
  PlotWorkingPixel(m, 16, 11, 1, 2, 3, 0, 1, 0.0f);  // outside the canvas: dropped
  EXPECT_EQ(LitPixels().size(), 1u);
}

TEST_F(PipelineFixture, AlphaBlendsWithTheScreen) {
  struct Case {
    std::int16_t alpha;
    RGB written;
  };
  const Case cases[] = {{255, {100, 50, 0}}, {0, {200, 0, 40}}, {-5, {200, 0, 40}}, {51, {180, 10, 32}}};
  for (const Case& k : cases) {
    m.canvas.WritePixel(0, 2, 2, 100, 50, 0);
    PlotWorkingPixel(m, 2, 2, 200, 0, 40, k.alpha, 1, 0.0f);
    EXPECT_EQ(At(2, 2), k.written) << "alpha " << k.alpha;
  }
}

TEST_F(PipelineFixture, TheCanvasReceivesTheLowEightBits) {
  PlotWorkingPixel(m, 0, 0, 300, -1, 256, 0, 1, 0.0f);
  EXPECT_EQ(At(0, 0), (RGB{44, 255, 0}));
}

TEST_F(PipelineFixture, BlendedTraceShowsTheWrittenColour) {
  ctx().DetailTraceOn = 1;
  m.canvas.WritePixel(0, 2, 2, 100, 100, 100);
  PlotWorkingPixel(m, 2, 2, 300, 0, 0, 255, 1, 0.0f);
  ASSERT_EQ(Trace().size(), 4u);
  EXPECT_EQ(Trace()[2], "                rgb: 100 100 100");
}

TEST_F(PipelineFixture, PinsHoldPositionAndColourWhateverDeeperLevelsDo) {
  SetLevel(1, kNoOperation, 0, 0, kPinXY);
  SetLevel(2, kNoOperation, kModAdd, 1.0f, kWorkingAdd, 10, 10, 10);
  SetLevel(3, kNoOperation, 0, 0, kPinRGB);
  SetLevel(4, kNoOperation, kModAdd, 1.0f, kXYAdd, 5, 3, 0);  // "Move" to (7, 5)
  SetLevel(5, kNoOperation, kModAdd, 1.0f, kWorkingAdd, 50, 50, 50, 9);
  ctx().LevelCount = 5;
  ctx().DetailTraceOn = 1;
  PlotWorkingPixel(m, 2, 2, 1, 2, 3, 0, 1, 0.0f);
  EXPECT_EQ(LitPixels(), (std::vector<std::pair<int, int>>{{2, 2}}));
  EXPECT_EQ(At(2, 2), (RGB{11, 12, 13}));
  // The written level's trace shows the pinned position.
  EXPECT_EQ(Trace()[1], "                x1 y1: 2 2");
}

TEST_F(PipelineFixture, ASecondPixelStartsWithoutPinsOrLoopBack) {
  flow().PinXY = true;
  flow().PinnedX = 9;
  flow().PinnedY = 9;
  flow().PinRGB = true;
  flow().GotoActive = true;
  flow().GotoLevel = 5;
  flow().GotoCount = 3;
  ctx().DetailTraceOn = 1;
  PlotWorkingPixel(m, 4, 5, 7, 8, 9, 0, 1, 0.0f);
  EXPECT_EQ(LitPixels(), (std::vector<std::pair<int, int>>{{4, 5}}));
  EXPECT_EQ(At(4, 5), (RGB{7, 8, 9}));
  EXPECT_EQ(Trace().size(), 4u);
  EXPECT_FALSE(flow().PinXY);
  EXPECT_EQ(flow().GotoCount, 0);
}

// Open point: a call at level 11 (a level-10 destination that moves the pixel)
// writes the pixel as at the last level: pins and blend apply, nothing else.
TEST_F(PipelineFixture, ACallPastTheTenthLevelWritesThePixel) {
  for (int n = 1; n <= 10; ++n) SetLevel(n, kNoOperation);
  SetLevel(10, kNoOperation, kModAdd, 1.0f, kXYAdd, 3, 0, 0);
  ctx().LevelCount = 10;
  ctx().DetailTraceOn = 1;
  PlotWorkingPixel(m, 1, 1, 50, 60, 70, 0, 1, 0.0f);
  EXPECT_EQ(LitPixels(), (std::vector<std::pair<int, int>>{{4, 1}}));
  EXPECT_EQ(Trace()[0], "            Effect Level: 11");
  EXPECT_EQ(Trace()[3], "                Func Result: 0");
}

// "Goto" at level 3 back to level 2 with at most 3 rounds: level 2 adds 10
// to red on every pass, so the written red counts the passes (1 + 4 rounds).
TEST_F(PipelineFixture, GotoRerunsTheTargetLevelsUntilTheCountPassesTheMaximum) {
  SetLevel(1, kNoOperation);
  SetLevel(2, kNoOperation, kModAdd, 1.0f, kWorkingAdd, 10);
  SetLevel(3, kNoOperation, kModAdd, 0.5f, kGoto, 500, 500, 2, 3);
  ctx().LevelCount = 3;
  PlotWorkingPixel(m, 6, 6, 0, 0, 0, 0, 1, 0.0f);
  EXPECT_EQ(At(6, 6), (RGB{50, 0, 0}));
  EXPECT_EQ(flow().GotoCount, 4);
  EXPECT_FALSE(flow().GotoActive);
}

TEST_F(PipelineFixture, GotoOutsideItsRangeLetsThePixelThrough) {
  SetLevel(1, kNoOperation, kModAdd, 0.4f, kGoto, 500, 600, 1, 3);
  ctx().LevelCount = 1;
  PlotWorkingPixel(m, 6, 6, 9, 9, 9, 0, 1, 0.0f);
  EXPECT_EQ(At(6, 6), (RGB{9, 9, 9}));
}

TEST_F(PipelineFixture, GotoToLevelOneOnlyDropsThePixel) {
  SetLevel(1, kNoOperation, kModAdd, 0.5f, kGoto, 0, 1000, 1, 3);
  ctx().LevelCount = 1;
  PlotWorkingPixel(m, 6, 6, 9, 9, 9, 0, 1, 0.0f);
  EXPECT_TRUE(LitPixels().empty());
  EXPECT_EQ(flow().GotoCount, 0);
}

// A target above the Goto's own level re-enters the next level with the
// saved pixel, and nothing on that path can end the loop: the bound stops it
// once the count has passed the Goto's maximum.
TEST_F(PipelineFixture, GotoToADeeperLevelIsBoundedByItsMaximum) {
  SetLevel(1, kNoOperation);
  SetLevel(2, kNoOperation, kModAdd, 0.5f, kGoto, 0, 1000, 3, 5);
  SetLevel(3, kNoOperation);
  ctx().LevelCount = 3;
  ctx().DetailTraceOn = 1;
  PlotWorkingPixel(m, 6, 6, 9, 9, 9, 0, 1, 0.0f);
  EXPECT_EQ(At(6, 6), (RGB{9, 9, 9}));
  EXPECT_EQ(flow().GotoCount, 6);
  EXPECT_FALSE(flow().GotoActive);
  int level3Writes = 0;
  for (const std::string& line : Trace()) level3Writes += line == "            Effect Level: 3";
  EXPECT_EQ(level3Writes, 6);
}

// The saved pixel is dropped by a filter on its way back to the Goto: level 2
// mixes its previous result in by half, so its result halves on every pass
// (0.1 on the way down, 0.05 on re-entry) and the filter drops it from then on.
TEST_F(PipelineFixture, GotoWhoseSavedPixelNeverReturnsIsBounded) {
  constexpr int kModMixPrevious = 16;
  SetLevel(1, kNoOperation, kModAdd, 0.2f);
  SetLevel(2, kNoOperation, kModMixPrevious, 0.5f, kFilter, 0, 60);
  SetLevel(3, kNoOperation, kModAdd, 0.5f, kGoto, 0, 1000, 2, 7);
  ctx().LevelCount = 3;
  PlotWorkingPixel(m, 6, 6, 9, 9, 9, 0, 1, 0.0f);
  EXPECT_TRUE(LitPixels().empty());
  EXPECT_EQ(flow().GotoCount, 8);
  EXPECT_FALSE(flow().GotoActive);
}

TEST_F(PipelineFixture, GotoCountNeverWrapsPastSixteenBits) {
  SetLevel(1, kNoOperation, kModAdd, 0.5f, kGoto, 0, 1000, 3, INT16_MAX);
  SetLevel(2, kNoOperation);
  ctx().LevelCount = 2;
  PlotWorkingPixel(m, 6, 6, 9, 9, 9, 0, 1, 0.0f);
  EXPECT_EQ(flow().GotoCount, INT16_MAX);
  EXPECT_FALSE(flow().GotoActive);
}

// Replots that multiply from level to level end the round with the work limit.
TEST_F(PipelineFixture, RunawayReplotsHitTheWorkLimit) {
  constexpr int kLine = 1;
  SetLevel(1, 1, 4, 1.0f, kXYAdd, 50, 0, kLine);
  SetLevel(2, 1, 4, 1.0f, kXYAdd, 50, 0, kLine);
  ctx().LevelCount = 3;
  flow().WorkLimit = 1000;
  try {
    PlotWorkingPixel(m, 0, 0, 1, 1, 1, 0, 1, 0.0f);
    FAIL() << "no work limit";
  } catch (const FactoryError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::WorkLimit);
    EXPECT_EQ(e.KindText(), "Effect pipeline work limit (1000 level calls per pixel)");
  }
  flow().WorkLimit = 3000;  // 1 + 51 + 51 x 51 level calls fit
  PlotWorkingPixel(m, 0, 0, 1, 1, 1, 0, 1, 0.0f);
  EXPECT_EQ(flow().LevelCalls, 1 + 51 + 51 * 51);
}

}  // namespace
}  // namespace vm
