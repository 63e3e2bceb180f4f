/*
 * Runs small turtle programs and checks their plots, where the turtle ends and how arguments are
 * parsed. In the drawing tests the first three parameters are the starting angle, the recursion
 * depth and the size, followed by the program text. Most go through a normal draw, which places
 * the turtle at control point one; the work limit test calls the interpreter directly and sets the
 * turtle itself.
 */
#include "draw/turtle_drawing.h"

#include <gtest/gtest.h>

#include "draw_type_fixture.h"

namespace vm::test {
namespace {

constexpr int kTurtle = 34;

struct Turtle : DrawTypeFixture {
  Turtle() { UseCanvas(30, 30); }
};

TEST_F(Turtle, FourMovesAndRightAnglesDrawASquareClockwise) {
  SetParams(0, 1, 20, 0, 0, "F T90 F T90 F T90 F");
  const Points plots = PlotsOf(kTurtle, 2, 2, 28, 28);
  // A move of 20 plots 21 points, both ends included, so each move ends at index 20, 41, 62 or 83
  // and the corners come twice.
  ASSERT_EQ(plots.size(), 4u * 21u);
  EXPECT_EQ(plots[20], std::make_pair(22, 2));   // first to the right
  EXPECT_EQ(plots[41], std::make_pair(22, 22));  // then down
  EXPECT_EQ(plots[62], std::make_pair(2, 22));   // then left
  EXPECT_EQ(plots[83], std::make_pair(2, 2));    // and back up
  Points outline;
  for (int y = 2; y <= 22; ++y)
    for (int x = 2; x <= 22; ++x)
      if (x == 2 || x == 22 || y == 2 || y == 22) outline.emplace_back(x, y);
  EXPECT_EQ(LitPixels(), outline);
  EXPECT_EQ(module.Draw.turtle.TurtleAngle, 270);
  EXPECT_TRUE(SameRect(ChangedArea(), AreaOf(1, 1, 23, 23)));
}

TEST_F(Turtle, EveryRoundStartsAtControlPointOneAndTheStartingAngle) {
  SetParams(90, 1, 5, 0, 0, "F");
  Draw(kTurtle, 3, 4, 0, 0);
  Draw(kTurtle, 3, 4, 0, 0);
  EXPECT_EQ(module.Draw.turtle.TurtleX, 3);
  // Angle 90 points down, so 4 + 5 = 9. A second round that carried on from the first would end at
  // 14.
  EXPECT_EQ(module.Draw.turtle.TurtleY, 9);
}

TEST_F(Turtle, AtDepthZeroOnlyTheLastLevelCommandDraws) {
  SetParams(0, 0, 10, 0, 0, "F20 A T90 B5 L");
  EXPECT_EQ(PlotsOf(kTurtle, 2, 2, 0, 0).size(), 11u);
  // The turn must be skipped too: had it applied, the line would end at (2, 12).
  EXPECT_EQ(Pixel(12, 2), kRound);
}

TEST_F(Turtle, RecursionHalvesTheSize) {
  // Depth 1: "A2/" runs the program again at depth 0 with size 5 div 2, whose
  // "L" moves 2; the outer "L" does not apply at depth 1.
  SetParams(0, 1, 5, 0, 0, "A2/ L");
  EXPECT_EQ(PlotsOf(kTurtle, 2, 2, 0, 0), (Points{{2, 2}, {3, 2}, {4, 2}}));
}

TEST_F(Turtle, EndStopsTheCurrentRunOnly) {
  SetParams(0, 1, 3, 0, 0, "A L E L");
  // The inner run draws one line of 3 + 1 points and ends before its second L. Without the stop
  // there would be 8 plots.
  EXPECT_EQ(PlotsOf(kTurtle, 2, 2, 0, 0).size(), 4u);
}

TEST_F(Turtle, BackwardMovesAgainstTheHeading) {
  SetParams(0, 1, 10, 0, 0, "B");
  Draw(kTurtle, 15, 15, 0, 0);
  EXPECT_EQ(module.Draw.turtle.TurtleX, 5);
  EXPECT_EQ(Pixel(5, 15), kRound);
}

TEST(TurtleArgument, AppliesTheOperatorToTheSize) {
  struct Case {
    const char* text;
    int size, want;
    // Where pos must stand afterwards; for "20 F" that is past the space.
    std::size_t end;
  } cases[] = {
      {"20 F", 7, 20, 3}, {" F", 7, 7, 1},       {"2/", 5, 2, 2}, {"*3", 5, 15, 2},
      {"+3", 5, 8, 2},    {"-3", 5, 2, 2},       {"/0", 5, 5, 2}, {"x7y", 5, 7, 3},
      {"3-+", 5, 8, 3},   {"70000", 0, 4464, 5}, {"", 9, 9, 0},   {"*20000", 5, -31072, 6},
  };
  // Of several operators the last one counts, so "3-+" gives 5 + 3. Dividing by 0 keeps the size.
  // Results wrap to 16 bits: 70000 - 65536 = 4464, and 100000 - 131072 = -31072.
  for (const Case& c : cases) {
    std::size_t pos = 0;
    EXPECT_EQ(TurtleArgument(c.text, pos, static_cast<std::int16_t>(c.size)), c.want) << c.text;
    EXPECT_EQ(pos, c.end) << c.text;
  }
}

TEST(TurtleArgument, AnOperatorWithoutDigitsOrAHugeNumberIsAConversionError) {
  // The last number is too large even for 32 bits, whereas 70000 above only wraps.
  for (const char* bad : {"-", "* ", "99999999999"}) {
    std::size_t pos = 0;
    try {
      TurtleArgument(bad, pos, 5);
      ADD_FAILURE() << bad;
    } catch (const FactoryError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Conversion) << bad;
    }
  }
}

TEST_F(Turtle, ARunawayProgramStopsAtTheWorkLimit) {
  DrawCall call{module, module.Draw.ctx, 2, 2, 0, 0, kRound.r, kRound.g, kRound.b};
  try {
    // Three recursions per run at depth 30 would mean about 3 to the power 30 runs, so only the
    // limit of 1000 ends this.
    RunTurtleProgram(call, "A A A", 30, 5, 1000);
    ADD_FAILURE() << "no error";
  } catch (const FactoryError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::WorkLimit);
    EXPECT_EQ(e.KindText(), "Turtle Drawing work limit (1000 lines and recursions per round)");
  }
  // One run and one line fit a limit of two.
  module.Draw.turtle = {0, 2, 2};
  // The interpreter starts from the stored turtle, which is why it is reset first: 2 + 5 = 7.
  RunTurtleProgram(call, "F", 1, 5, 2);
  EXPECT_EQ(module.Draw.turtle.TurtleX, 7);
}

}  // namespace
}  // namespace vm::test
