#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/factory_commands.h"
#include "engine/paint_stroke.h"
#include "engine/path_corrections.h"
#include "engine_fixture.h"

namespace vm {
namespace {

using XY = std::pair<int, int>;

struct PaintPosition : test::EngineFixture {
  PaintPosition() { Use(10, 0); }
  void Use(std::int16_t s1, std::int16_t s2) {
    point(0).PathCorrection = 19;
    point(0).PathCorrStrength1.value = s1;
    point(0).PathCorrStrength2.value = s2;
  }
  // One drawing round's path step; the cycle driver clears SkipDraw per
  // factory and StrokeStarted at the end of a cycle while the button is held.
  XY Step() {
    module.SkipDraw = 0;
    TControlPointSettings& cp = point(0);
    cp.CurX = cp.DrawX = -1;
    cp.CurY = cp.DrawY = -1;
    ApplyPathCorrection(module, factory(), 0);
    if (module.PaintingActive == 1 && module.StrokeStarted == 1) module.StrokeStarted = 0;
    return {+cp.DrawX, +cp.DrawY};
  }
};

TEST_F(PaintPosition, WalksAlongARecordedStroke) {
  StrokePress(module, MouseButton::Left, 0, 0);
  std::vector<XY> drawn = {Step()};
  std::vector<int> skipped = {module.SkipDraw};
  StrokeMove(module, 100, 0);
  StrokeRelease(module);
  for (int i = 1; i < 13; ++i) {
    drawn.push_back(Step());
    skipped.push_back(module.SkipDraw);
  }
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(drawn[i], (XY{10 * i, 0})) << "step " << i;
  EXPECT_EQ(drawn[11], (XY{100, 0}));  // the segment is used up: the index moves on
  EXPECT_EQ(drawn[12], (XY{100, 0}));  // and the stroke is at its end
  EXPECT_EQ(skipped, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}));
  EXPECT_EQ(+factory().rec().Settings.PaintIndex, 2);
}

TEST_F(PaintPosition, LeftOverDistanceCarriesIntoTheNextSegment) {
  Use(7, 1);
  StrokePress(module, MouseButton::Left, 0, 0);
  std::vector<XY> drawn = {Step()};
  StrokeMove(module, 10, 0);
  StrokeMove(module, 10, 20);
  for (int i = 1; i < 5; ++i) drawn.push_back(Step());
  // (0, 0); (7, 0); 14 is past the first segment: 4 is left, stay at (7, 0)
  // and draw (S2 = 1); then 4 along the second segment: (10, 4); then 11.
  EXPECT_EQ(drawn, (std::vector<XY>{{0, 0}, {7, 0}, {7, 0}, {10, 4}, {10, 11}}));
  EXPECT_EQ(module.SkipDraw, 0);
}

TEST_F(PaintPosition, DiagonalSegmentFollowsTheBresenhamLine) {
  StrokePress(module, MouseButton::Left, 0, 0);
  Step();
  StrokeMove(module, 30, 10);
  // The first pixel of the line 0,0 -> 30,10 at least 10 from the start.
  EXPECT_EQ(Step(), (XY{10, 3}));
}

TEST_F(PaintPosition, StepZeroFollowsTheMouseWhileTheButtonIsHeld) {
  Use(0, 0);
  StrokePress(module, MouseButton::Left, 5, 6);
  EXPECT_EQ(Step(), (XY{5, 6}));
  StrokeMove(module, 40, 30);
  EXPECT_EQ(Step(), (XY{40, 30}));
  EXPECT_EQ(module.SkipDraw, 0);
  StrokeRelease(module);
  EXPECT_EQ(Step(), (XY{40, 30}));
  EXPECT_EQ(module.SkipDraw, 1);  // after the release the factory draws nothing
}

TEST_F(PaintPosition, NewFactoryHasNoStrokeToWalk) {
  factory().rec().Settings.PaintLastX = 3;
  factory().rec().Settings.PaintLastY = 4;
  EXPECT_EQ(Step(), (XY{3, 4}));  // PaintIndex 32000: used up
  EXPECT_EQ(module.SkipDraw, 1);
}

TEST_F(PaintPosition, DamagedIndexCountsAsUsedUp) {
  StrokePress(module, MouseButton::Left, 0, 0);
  Step();
  StrokeMove(module, 50, 0);
  for (std::int16_t index : {0, -5}) {
    factory().rec().Settings.PaintIndex = index;
    EXPECT_EQ(Step(), (XY{0, 0}));
  }
}

TEST_F(PaintPosition, BothPointsShareTheWalk) {
  point(1).PathCorrection = 19;
  point(1).PathCorrStrength1.value = 10;
  StrokePress(module, MouseButton::Left, 0, 0);
  Step();
  StrokeMove(module, 100, 0);
  Step();  // point 1 at (10, 0)
  point(1).CurX = point(1).DrawX = 0;
  ApplyPathCorrection(module, factory(), 1);
  EXPECT_EQ(+point(1).DrawX, 20);
}

}  // namespace
}  // namespace vm
