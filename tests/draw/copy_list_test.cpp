/*
 * Checks the rectangles that CopyList makes from one drawn rectangle. On640x480 gives settings
 * with no copying switched on, and the tests add square boxes, flip, mirrors or symmetry as
 * needed. The order of the list is checked along with its contents: the original comes first, and
 * a later step appends copies of everything the earlier steps left.
 */
#include "draw/copy_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace vm {
namespace {

CopySettings On640x480(CopyRect points) {
  CopySettings s;
  s.points = points;
  // Draw mode 2 is not one of the square-box modes, so the second corner stays as given.
  s.drawMode = 2;
  s.canvasWidth = 640;
  s.canvasHeight = 480;
  return s;
}

std::vector<CopyRect> Build(const CopySettings& s) {
  CopyList list;
  list.Build(s);
  return list.copies();
}

TEST(CopyList, WithoutCopySettingsThereIsOneCopy) {
  EXPECT_EQ(Build(On640x480({1, 2, 3, 4})), (std::vector<CopyRect>{{1, 2, 3, 4}}));
}

TEST(CopyList, SquareBoxHangsBelowTheFirstCornerForCircleSphereAndCornerHighlights) {
  for (int mode = 0; mode <= 40; ++mode) {
    CopySettings s = On640x480({10, 10, 30, 50});
    s.drawMode = mode;
    const bool square = mode == 5 || mode == 8 || mode == 9 || (mode >= 17 && mode <= 20);
    EXPECT_EQ(Build(s)[0].y2, square ? 30 : 50) << mode;
  }
  // The side is the width without its sign: from x 30 to 10 is 20, so y2 is 10 + 20 = 30 and the
  // given 0 is ignored.
  CopySettings leftward = On640x480({30, 10, 10, 0});
  leftward.drawMode = 5;
  EXPECT_EQ(Build(leftward)[0], (CopyRect{30, 10, 10, 30}));
}

TEST(CopyList, FlipTransposesTheFirstCornerAndKeepsTheBox) {
  // The box is 20 wide and 10 high and is not scaled: 67 + 20 = 87 and 75 + 10 = 85.
  CopySettings s = On640x480({100, 50, 120, 60});
  s.flipXY = true;
  // x1 = Round(50 * 1.3333334) = 67, y1 = Round(100 * 0.75) = 75.
  EXPECT_EQ(Build(s), (std::vector<CopyRect>{{100, 50, 120, 60}, {67, 75, 87, 85}}));
}

TEST(CopyList, FlipRoundsHalvesToEven) {
  CopySettings s = On640x480({5, 0, 5, 0});
  s.canvasWidth = 40;
  s.canvasHeight = 20;  // H / W = 0.5
  s.flipXY = true;
  // The two halves belong together: rounding up would turn 2.5 into 3, and truncating would turn
  // 3.5 into 3.
  EXPECT_EQ(Build(s)[1].y1, 2);  // 2.5
  s.points = {7, 0, 7, 0};
  EXPECT_EQ(Build(s)[1].y1, 4);  // 3.5
}

TEST(CopyList, MirrorsReflectAboutTheCanvasSizeItself) {
  CopySettings s = On640x480({0, 0, 639, 479});
  s.mirrorHorz = true;
  s.mirrorVert = true;
  // Column 0 goes to 640 - 0 = 640, one past the last column, and 639 goes to 1. The vertical
  // mirror comes second and also copies the horizontal one.
  EXPECT_EQ(Build(s), (std::vector<CopyRect>{{0, 0, 639, 479}, {640, 0, 1, 479}, {0, 480, 639, 1}, {640, 480, 1, 1}}));
}

TEST(CopyList, SymmetryTwoTurnsHalfAroundTheCentre) {
  // The second corner lies on the centre (320, 240) and so does not move. Exact arithmetic would
  // put the first at y 430; the truncated float gives 429.
  CopySettings s = On640x480({100, 50, 320, 240});
  s.symmetry = 2;
  // (100, 50) comes to (540.0001, 429.9999) in floats, truncated.
  EXPECT_EQ(Build(s), (std::vector<CopyRect>{{100, 50, 320, 240}, {540, 429, 320, 240}}));
}

TEST(CopyList, RotationsOfEveryCopyFollowAllTheCopiesBeforeThem) {
  CopySettings s = On640x480({100, 50, 110, 60});
  s.mirrorHorz = true;
  s.symmetry = 2;
  const std::vector<CopyRect> c = Build(s);
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[1], (CopyRect{540, 50, 530, 60}));  // the mirror
  EXPECT_EQ(c[2].x1, 540);                        // the original, turned
  EXPECT_EQ(c[3].x1, 100);                        // the mirror, turned
}

TEST(CopyList, SymmetryCarriesTheFloatPositionFromStepToStep) {
  CopySettings s = On640x480({420, 240, 420, 240});
  s.symmetry = 4;
  const std::vector<CopyRect> c = Build(s);
  ASSERT_EQ(c.size(), 4u);
  // Turns of 270 degrees (y grows downwards): right, top, left, bottom of the centre.
  const int expected[4][2] = {{420, 240}, {320, 140}, {220, 240}, {320, 340}};
  for (int k = 0; k < 4; ++k) {
    // One pixel of tolerance allows for truncated floats, while the two corners, equal at the
    // start, must stay exactly equal.
    EXPECT_NEAR(c[k].x1, expected[k][0], 1) << k;
    EXPECT_NEAR(c[k].y1, expected[k][1], 1) << k;
    EXPECT_EQ(c[k].x1, c[k].x2) << k;
    EXPECT_EQ(c[k].y1, c[k].y2) << k;
  }
}

// Worked in 32-bit floats step by step; rotating (333, 435) by k times the
// angle straight from the first point would give 514 for the third copy.
TEST(CopyList, SymmetryTwelveFollowsTheCarriedFloats) {
  CopySettings s = On640x480({333, 435, 333, 435});
  s.symmetry = 12;
  const int expected[12][2] = {{333, 435}, {428, 402}, {495, 326}, {515, 226}, {482, 131}, {406, 64},
                               {306, 45},  {211, 77},  {144, 153}, {125, 253}, {157, 348}, {233, 415}};
  const std::vector<CopyRect> c = Build(s);
  ASSERT_EQ(c.size(), 12u);
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(c[k].x1, expected[k][0]) << k;
    EXPECT_EQ(c[k].y1, expected[k][1]) << k;
  }
}

TEST(CopyList, CountsMultiply) {
  struct Case {
    bool flip, horz, vert;
    int symmetry;
    std::size_t count;
  };
  // Flip and each mirror double the list and symmetry multiplies it: 2 * 2 * 2 * 20 = 160, and 2 *
  // 2 * 3 = 12 with one mirror off. A symmetry of 1, 0 or below adds nothing.
  for (const Case& k :
       {Case{false, false, false, 1, 1}, Case{false, false, false, 0, 1}, Case{false, false, false, -4, 1},
        Case{true, true, true, 4, 32}, Case{true, false, true, 3, 12}, Case{true, true, true, 20, 160}}) {
    CopySettings s = On640x480({10, 20, 30, 40});
    s.flipXY = k.flip;
    s.mirrorHorz = k.horz;
    s.mirrorVert = k.vert;
    s.symmetry = k.symmetry;
    EXPECT_EQ(Build(s).size(), k.count) << k.symmetry;
  }
}

TEST(CopyList, RebuildingReplacesTheCopies) {
  CopyList list;
  CopySettings s = On640x480({10, 20, 30, 40});
  s.symmetry = 20;
  list.Build(s);
  // The second build must start from an empty list, or the 20 old copies would still be there.
  s.symmetry = 1;
  list.Build(s);
  EXPECT_EQ(list.copies().size(), 1u);
}

}  // namespace
}  // namespace vm
