/*
 * Checks a whole drawing round, from the early exits to the end step. The tests set up the
 * factory, run DrawRound on a small canvas and look at what it leaves behind: the draw context,
 * the trace lines, the lit pixels and the changed area. In the trace a copy gives one "Draw Type"
 * line, followed by one line of coordinates for each of its tiles, and several tests count copies
 * and tiles that way.
 */
#include "draw/draw_round.h"

#include <string>

#include "draw_fixture.h"

namespace vm::test {
namespace {

struct DrawRoundTest : DrawFixture {
  // With start position 0, rfind can match only at the beginning of a line, so it works as a
  // starts-with test. The lines keep their trace order.
  std::vector<std::string> LinesStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : host.trace)
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
  }
};

TEST_F(DrawRoundTest, DrawModeZeroTouchesNothing) {
  settings().DrawMode = 0;
  // Each of these settings would leave a mark if the round went on: a push button clears IsActive,
  // and a tile size beyond the canvas is reset to 0. The 7 and 9 in the context are markers that
  // filling it would replace.
  settings().PushButtonOnClick = 1;
  settings().IsActive = 1;
  settings().Tilex.value = 5000;
  module.Header.GeneralTrace = 1;
  module.Draw.ctx.PenWidth = 7;
  module.Draw.ctx.LevelCount = 9;
  Round(1, 1, 5, 5);
  EXPECT_EQ(module.Draw.ctx.PenWidth, 7);
  EXPECT_EQ(module.Draw.ctx.LevelCount, 9);
  EXPECT_EQ(+module.canvas.ChangedAreaValid, 0);
  EXPECT_EQ(+settings().IsActive, 1);
  EXPECT_EQ(+settings().Tilex.value, 5000);
  EXPECT_TRUE(host.trace.empty());
  EXPECT_TRUE(LitPixels().empty());
}

TEST_F(DrawRoundTest, PaintLinkedFactoryWaitsForAStroke) {
  settings().DrawMode = 1;
  settings().PaintLinkOn = 1;
  // Index 0 with no recorded positions means there is nothing to follow, so the first round draws
  // nothing.
  settings().PaintIndex = 0;
  Round(1, 1, 1, 1);
  EXPECT_TRUE(LitPixels().empty());
  module.PaintPositions.push_back({3, 3});  // a recorded position left to follow
  Round(1, 1, 1, 1);
  // The recorded position only lets the round go ahead. The dot lands on the corner passed in, (1,
  // 1), not on (3, 3).
  EXPECT_EQ(LitPixels(), (Points{{1, 1}}));
}

TEST_F(DrawRoundTest, FillsTheDrawContextOncePerRound) {
  TFactorySettings& s = settings();
  s.DrawMode = 1;
  s.DrawStrength1.value = 6;
  s.Effect1Type[0] = 1;
  s.Effect1Type[2] = 1;  // level 2 "None" between used levels
  s.Effect1Percent3.value[2] = -12;
  s.Effect1FuncResultModType[1] = 4;
  s.Effect1FuncResultModVal.value[1] = 400;
  // Level 10 has object values but no effect type. They are copied into the context all the same,
  // while the level count stays at 3, the last level with a type.
  s.Effect1ObjectType[9] = 3;
  s.Effect1ObjectVal4.value[9] = 77;
  s.BufferWrites = 0;
  s.FactoryX = 14;
  s.FactoryY = -2;
  module.Header.DetailTrace = 0;
  // Leftovers of an earlier round; both must be back at zero after the call.
  module.Draw.ctx.NoiseTableBuilt = 1;
  module.Draw.ctx.DrawResult = 3.0f;
  DrawRound(module, 0, 1, 9, 2, 3, 7, *factory, true, true);
  const TDrawContext& ctx = module.Draw.ctx;
  EXPECT_EQ(ctx.LevelCount, 3);
  EXPECT_EQ(ctx.LevelType[2], 1);
  EXPECT_EQ(ctx.LevelPercent3[2], -12);
  EXPECT_EQ(ctx.LevelModType[1], 4);
  // The setting is in thousandths: 400 becomes 0.4. The expected value is cast to float so that
  // the comparison can be exact.
  EXPECT_EQ(ctx.LevelModValue[1], static_cast<float>(0.4));
  EXPECT_EQ(ctx.LevelObjectType[9], 3);
  EXPECT_EQ(ctx.LevelObjectVal4[9], 77);
  EXPECT_EQ(ctx.WriteBuffer, 0);
  EXPECT_EQ(ctx.ReadBuffer, 0);  // the read buffer only with BufferWrites
  EXPECT_EQ(ctx.Settings, &factory->rec().Settings);
  EXPECT_EQ(ctx.ControlPoint2, &factory->rec().Point[1]);
  EXPECT_EQ(ctx.PenWidth, 1);  // "Dot" leaves the pen alone
  EXPECT_EQ(ctx.NoiseTableBuilt, 0);
  EXPECT_EQ(ctx.EraseReplay, 1);
  // The canvas is 12 by 8, which puts the centre at (6, 4) and the last drawable pixel at (11, 7).
  EXPECT_EQ(ctx.CentreX, 6);
  EXPECT_EQ(ctx.CentreY, 4);
  EXPECT_EQ(ctx.ClipRight, 11);
  EXPECT_EQ(ctx.ClipBottom, 7);
  EXPECT_EQ(ctx.FactoryX, 14);
  EXPECT_EQ(ctx.FactoryY, -2);
  EXPECT_EQ(ctx.PointX1, 9);
  EXPECT_EQ(ctx.PointY2, 7);
  EXPECT_EQ(ctx.PointsCentreX, 6);  // (9 - 3) div 2 + 3
  EXPECT_EQ(ctx.PointsCentreY, 4);  // (7 - 2) div 2 + 2
  EXPECT_EQ(ctx.DrawResult, 0.0f);

  s.BufferWrites = 1;
  s.DrawMode = 2;
  // ctx refers to the module's own context, so the checks below see this second round. Buffer 1 is
  // passed as before but is now used for reading, since BufferWrites is on.
  DrawRound(module, 0, 1, 9, 2, 3, 7, *factory, true, false);
  EXPECT_EQ(ctx.ReadBuffer, 1);
  EXPECT_EQ(ctx.PenWidth, 6);  // the shapes draw with DrawStrength1
  EXPECT_EQ(ctx.EraseReplay, 0);
}

TEST_F(DrawRoundTest, RoundColourIsTheTableEntryOfTheColourLife) {
  TColorSettings& c = factory->rec().Colors;
  // Each entry holds its own index, and red is the low byte of a colour, so the red value read
  // back is the index that was chosen.
  for (int i = 0; i < kColorArraySize; ++i) c.ColorArray[i] = static_cast<Colour>(i);
  struct Case {
    int length, countdown, index;
  };
  // The results fit (length - countdown) * 200 / length, truncated and held between 0 and 199.
  // Length 3 with countdown 1 gives 400 / 3 = 133, and 600 with 598 gives 0.67, hence 0. Length 10
  // with countdown 50 would be negative and ends at 0, and a length of zero gives 0.
  for (const Case& k : {Case{200, 150, 50}, Case{200, 1, 199}, Case{3, 1, 133}, Case{600, 599, 0}, Case{600, 598, 0},
                        Case{600, 597, 1}, Case{0, 0, 0}, Case{-5, 0, 199}, Case{10, 50, 0}}) {
    c.ColorLifeLength = static_cast<std::int16_t>(k.length);
    c.ColorLifeCountdown = static_cast<std::int16_t>(k.countdown);
    EXPECT_EQ(RoundColour(c).r, k.index) << k.length << " " << k.countdown;
  }
  c.ColorArray[0] = 0x00C08040;
  c.ColorLifeCountdown = c.ColorLifeLength = 200;
  const Rgb16 rgb = RoundColour(c);
  EXPECT_EQ(rgb.g, 0x80);
  EXPECT_EQ(rgb.b, 0xC0);
}

TEST_F(DrawRoundTest, DotRoundWritesFourTraceLines) {
  settings().DrawMode = 1;
  settings().DrawStrength2.value = -3;
  settings().DrawStrength6.set("a b");
  module.Header.GeneralTrace = 1;
  Round(3, 4, 5, 6);
  // The parameter line lists the five numbers and then the text. The rgb values are kRoundColour
  // in decimal: 0x11, 0x22 and 0x33.
  EXPECT_EQ(host.trace, (std::vector<std::string>{"        Draw Type: 1", "        Draw Parm: 1 -3 0 0 0 a b",
                                                  "            x1 y1 x2 y2: 3 4 5 6", "            rgb: 17 34 51"}));
}

TEST_F(DrawRoundTest, EveryCopyAndTileIsDrawnAndBoxed) {
  UseCanvas(40, 20);
  settings().DrawMode = 1;
  settings().MirrorHorz = 1;
  settings().Tilex.value = 20;  // sx = 2.0: three columns
  module.Header.GeneralTrace = 1;
  Round(10, 3, 12, 5);
  EXPECT_EQ(LinesStartingWith("        Draw Type: ").size(), 2u);
  // Positions are divided by sx and then moved by whole tiles: 10 / 2 = 5, then 25 and 45. The
  // mirror is taken first, on the full canvas: 40 - 10 = 30, which becomes 15, 35 and 55.
  EXPECT_EQ(LinesStartingWith("            x1 y1 x2 y2: "),
            (std::vector<std::string>{"            x1 y1 x2 y2: 5 3 6 5", "            x1 y1 x2 y2: 25 3 26 5",
                                      "            x1 y1 x2 y2: 45 3 46 5", "            x1 y1 x2 y2: 15 3 14 5",
                                      "            x1 y1 x2 y2: 35 3 34 5", "            x1 y1 x2 y2: 55 3 54 5"}));
  EXPECT_EQ(LitPixels(), (Points{{5, 3}, {15, 3}, {25, 3}, {35, 3}}));
  // The tiles at 45 and 55 lie outside the 40 columns and light no pixel, but they still count
  // towards the changed area.
  EXPECT_EQ(ChangedArea(), AreaOf({{5, 3, 6, 5}, {45, 3, 55, 5}}));
}

TEST_F(DrawRoundTest, TileSizeOfTheCanvasIsOneTileAndLargerIsReset) {
  UseCanvas(40, 20);
  settings().DrawMode = 1;
  module.Header.GeneralTrace = 1;
  settings().Tilex.value = 40;
  settings().TileY.value = 10;  // sy = 2.0: three rows
  Round(8, 4, 8, 4);
  // A tile as wide as the canvas leaves x at 8. In y, 4 / 2 = 2 is repeated every 10 rows, and the
  // third row falls below the canvas.
  EXPECT_EQ(LinesStartingWith("            x1 y1 x2 y2: "),
            (std::vector<std::string>{"            x1 y1 x2 y2: 8 2 8 2", "            x1 y1 x2 y2: 8 12 8 12",
                                      "            x1 y1 x2 y2: 8 22 8 22"}));
  host.trace.clear();
  // One more than the canvas width. The round writes the reset back into the factory's settings,
  // so it outlasts the round.
  settings().Tilex.value = 41;
  settings().TileY.value = 0;
  Round(8, 4, 8, 4);
  EXPECT_EQ(+settings().Tilex.value, 0);
  EXPECT_EQ(LinesStartingWith("            x1 y1 x2 y2: "),
            (std::vector<std::string>{"            x1 y1 x2 y2: 8 4 8 4"}));
}

TEST_F(DrawRoundTest, AllOneHundredSixtyRequestedCopiesAreDrawn) {
  UseCanvas(64, 48);
  settings().DrawMode = 1;
  settings().FlipXY = 1;
  settings().MirrorHorz = 1;
  settings().MirrorVert = 1;
  settings().Symmetry.value = 20;
  module.Header.GeneralTrace = 1;
  Round(20, 10, 20, 10);
  // Flip and the two mirrors make 8 copies, times 20 turns is 160; with a symmetry of 4 it is 32.
  EXPECT_EQ(LinesStartingWith("        Draw Type: ").size(), 160u);
  settings().Symmetry.value = 4;
  host.trace.clear();
  Round(20, 10, 20, 10);
  EXPECT_EQ(LinesStartingWith("        Draw Type: ").size(), 32u);
}

TEST_F(DrawRoundTest, UnknownDrawModeDrawsNothingButBoxesTheRectangle) {
  settings().DrawMode = 41;
  settings().PushButtonOnClick = 1;
  settings().IsActive = 1;
  // The corners are given in reverse order to show that the changed area is sorted into minimum
  // and maximum.
  Round(2, 6, 1, 3);
  EXPECT_TRUE(LitPixels().empty());
  EXPECT_EQ(ChangedArea(), AreaOf({{1, 3, 2, 6}}));
  EXPECT_EQ(+settings().IsActive, 0);  // the round's end step still runs
}

TEST_F(DrawRoundTest, WithoutTrackingTheChangedAreaIsLeftAlone) {
  settings().DrawMode = 7;
  Round(1, 1, 3, 3, false);
  // The 3 by 3 square is drawn in full, so the flag affects the bookkeeping and not the drawing.
  EXPECT_EQ(LitPixels().size(), 9u);
  EXPECT_EQ(+module.canvas.ChangedAreaValid, 0);
}

TEST_F(DrawRoundTest, PushButtonFactoryDrawsOneRoundPerClick) {
  settings().DrawMode = 1;
  settings().PushButtonOnClick = 1;
  settings().IsActive = 1;
  Round(1, 1, 1, 1);
  // The end step clears IsActive after the drawing is done, so the dot of this round is still
  // there.
  EXPECT_EQ(+settings().IsActive, 0);
  EXPECT_EQ(LitPixels(), (Points{{1, 1}}));
}

}  // namespace
}  // namespace vm::test
