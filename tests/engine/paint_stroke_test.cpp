/*
 * Calls press, move and release directly on a bare module, with no drawing cycle between them, and
 * checks the stroke flags and recorded positions after each step.
 */
#include "engine/paint_stroke.h"

#include <gtest/gtest.h>

#include "engine/factory_commands.h"
#include "state/module.h"
#include "support/recording_host.h"

namespace vm {
namespace {

struct Stroke : ::testing::Test {
  test::RecordingHost host;
  // Built from host, so it must stay declared after it.
  Module module{host};
};

TEST_F(Stroke, LeftPressStartsAStrokeThatMovesExtendAndAnyReleaseEnds) {
  // A leftover point that the press must drop: the list then holds just the pressed position.
  module.PaintPositions.push_back({1, 1});
  StrokePress(module, MouseButton::Left, 5, 6);
  EXPECT_EQ(module.PaintingActive, 1);
  EXPECT_EQ(module.StrokeStarted, 1);
  ASSERT_EQ(module.PaintPositions.size(), 1u);
  EXPECT_EQ(module.PaintPositions[0].x, 5);
  StrokeMove(module, -3, 7);
  // The first move clears this flag by itself, since no cycle runs here.
  EXPECT_EQ(module.StrokeStarted, 0);
  EXPECT_EQ(module.PaintX, -3);
  EXPECT_EQ(module.PaintY, 7);
  ASSERT_EQ(module.PaintPositions.size(), 2u);
  // A second press while painting changes nothing.
  StrokePress(module, MouseButton::Left, 50, 50);
  EXPECT_EQ(module.PaintPositions.size(), 2u);
  StrokeRelease(module);
  EXPECT_EQ(module.PaintingActive, 0);
  // With painting off, a move adds no position, so the count stays at 2.
  StrokeMove(module, 9, 9);
  EXPECT_EQ(module.PaintPositions.size(), 2u);
}

TEST_F(Stroke, RightPressStartsNoStroke) {
  StrokePress(module, MouseButton::Right, 5, 6);
  EXPECT_EQ(module.PaintingActive, 0);
  EXPECT_TRUE(module.PaintPositions.empty());
  StrokeMove(module, 1, 1);
  EXPECT_TRUE(module.PaintPositions.empty());
}

}  // namespace
}  // namespace vm
