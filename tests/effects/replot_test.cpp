/*
 * Checks how a moved pixel is plotted again: as a point, a line or a fading line, with mirrored
 * copies for some plot types. The tests call ReplotWorkingPixel or PlotFadeLine directly, then
 * read the plotted points and colours back from the detail trace, or look at the canvas and its
 * changed area. The trace gathers across calls, so a test that plots several times clears it in
 * between.
 */
#include <gtest/gtest.h>

#include "pipeline_fixture.h"
#include "support/traced_points.h"

namespace vm {
namespace {

using test::Points;

// Replotted points enter level 2; with no level in use level 2 writes them and
// traces them, so the trace lists the plotted points in order.
struct Replot : test::PipelineFixture {
  // Without the detail trace Plotted and Lines would have nothing to read.
  Replot() { ctx().DetailTraceOn = 1; }

  Points Plotted() { return test::TracedPoints(Trace()); }

  // The prefix includes the indentation and must match from the start of the line; only the text
  // after it is returned.
  std::vector<std::string> Lines(const char* prefix) {
    std::vector<std::string> out;
    for (const std::string& line : Trace())
      if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(std::string(prefix).size()));
    return out;
  }
};

Points Concat(std::initializer_list<Points> parts) {
  Points all;
  for (const Points& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST_F(Replot, PlotTypes) {
  // From (5, 5) to (8, 6); the new point mirrored through the old one is (2, 4).
  const Points toNew = {{5, 5}, {6, 5}, {7, 5}, {8, 6}};
  const Points toMirror = {{5, 5}, {4, 5}, {3, 5}, {2, 4}};
  const Points toMirrorX = {{5, 5}, {4, 5}, {3, 5}, {2, 6}};
  const Points toMirrorY = {{5, 5}, {6, 5}, {7, 5}, {8, 4}};
  const Points lines[5] = {toNew, Concat({toNew, toMirror}), Concat({toNew, toMirrorX}), Concat({toNew, toMirrorY}),
                           Concat({toNew, toMirrorX, toMirrorY, toMirror})};
  for (int type = 0; type <= 12; ++type) {
    Trace().clear();
    ReplotWorkingPixel(m, 5, 5, 8, 6, 200, 0, 0, 0, 1, type, 0.5f);
    Points expected;
    if (type == 0) expected = {{8, 6}};
    // Types 6 to 10 visit the same points as 1 to 5. Type 8, for example, gives (8 - 1) % 5 = 2,
    // the line to the new point and then the one mirrored in x.
    if (type >= 1 && type <= 10) expected = lines[(type - 1) % 5];
    if (type == 11) expected = {{5, 5}, {8, 6}};
    EXPECT_EQ(Plotted(), expected) << "plot type " << type;
  }
}

TEST_F(Replot, PointsEnterTheNextLevelWithTheResultAsPrevious) {
  SetLevel(3, 1, 10);  // "Use Previous Result"
  // The level passed is the one the pixel comes from, so 2 makes the point enter level 3.
  ReplotWorkingPixel(m, 5, 5, 8, 6, 1, 2, 3, 0, 2, 0, 0.5f);
  EXPECT_EQ(Lines("            Effect Level: "), (std::vector<std::string>{"3"}));
  EXPECT_EQ(Lines("                Func Result: "), (std::vector<std::string>{"0.5"}));
}

TEST_F(Replot, UnknownPlotTypesPlotNothing) {
  for (int type : {12, 255, -1}) ReplotWorkingPixel(m, 5, 5, 8, 6, 200, 0, 0, 0, 1, type, 0.0f);
  EXPECT_TRUE(Trace().empty());
  EXPECT_TRUE(LitPixels().empty());
  EXPECT_EQ(+m.canvas.ChangedAreaValid, 0);
}

TEST_F(Replot, MoveExtendsTheChangedAreaAroundTheNewPoint) {
  ReplotWorkingPixel(m, 5, 5, 8, 6, 200, 0, 0, 0, 1, 0, 0.0f);
  EXPECT_EQ(At(8, 6), (RGB{200, 0, 0}));
  // A margin of 2 around (8, 6); the old point (5, 5) is left out.
  EXPECT_EQ((std::vector<int>{m.canvas.MinX, m.canvas.MinY, m.canvas.MaxX, m.canvas.MaxY}),
            (std::vector<int>{6, 4, 10, 8}));
}

// The area grows by the line's ends plus one. A fade line first extends it
// point by point, and each extension's own margin keeps the later, adjacent
// points from growing it further.
TEST_F(Replot, LinesExtendTheChangedAreaByTheirEnds) {
  struct Case {
    int type;
    std::vector<int> area;
  };
  for (const Case& k : {Case{1, {3, 3, 10, 8}}, Case{6, {3, 3, 9, 7}}}) {
    // Type 1's area encloses type 6's, so without this reset the second case would still show the
    // first one's bounds.
    m.canvas.ChangedAreaValid = 0;
    ReplotWorkingPixel(m, 5, 5, 8, 6, 200, 0, 0, 0, 1, k.type, 0.0f);
    EXPECT_EQ((std::vector<int>{m.canvas.MinX, m.canvas.MinY, m.canvas.MaxX, m.canvas.MaxY}), k.area)
        << "plot type " << k.type;
  }
}

// The transparency rises by a quarter per point, so over black red falls by 50 each time. The last
// point is invisible but still plotted.
TEST_F(Replot, FadeLineGrowsTransparentTowardItsEnd) {
  PlotFadeLine(m, 0, 0, 4, 0, 200, 0, 0, 0, 1, 0.0f);
  EXPECT_EQ(Plotted(), (Points{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
  EXPECT_EQ(Lines("                rgb: "),
            (std::vector<std::string>{"200 0 0", "150 0 0", "100 0 0", "50 0 0", "0 0 0"}));
}

TEST_F(Replot, FadeLineAlongItsMajorAxis) {
  PlotFadeLine(m, 0, 0, 1, 3, 200, 0, 0, 0, 1, 0.0f);
  EXPECT_EQ(Plotted(), (Points{{0, 0}, {0, 1}, {0, 2}, {1, 3}}));
  Trace().clear();
  PlotFadeLine(m, 4, 4, 1, 1, 200, 0, 0, 0, 1, 0.0f);
  EXPECT_EQ(Plotted(), (Points{{4, 4}, {3, 3}, {2, 2}, {1, 1}}));
}

TEST_F(Replot, FadeLineOfLengthZeroPlotsOnePointWithItsOwnAlpha) {
  PlotFadeLine(m, 3, 3, 3, 3, 200, 0, 0, 51, 1, 0.0f);
  EXPECT_EQ(Plotted(), (Points{{3, 3}}));
  // With no length to spread the fade over, the given alpha counts: 200 x (1 - 51 / 255) = 160.
  EXPECT_EQ(At(3, 3), (RGB{160, 0, 0}));
}

TEST_F(Replot, FadeLineClampsTheColour) {
  PlotFadeLine(m, 3, 3, 3, 3, 300, -4, 7, 0, 1, 0.0f);
  EXPECT_EQ(Lines("                rgb: "), (std::vector<std::string>{"255 0 7"}));
}

}  // namespace
}  // namespace vm
