// Cellular automata over the screen: a pixel (or one channel of it) is alive
// when its value exceeds a life threshold. Each working pixel evaluates the
// cell at its own position from the read buffer; there is no separate grid,
// and reads off the canvas give black, a dead cell.

#include <algorithm>

#include "effects/block_plotting.h"
#include "effects/cell_automaton_steps.h"
#include "effects/cell_rules.h"
#include "effects/effect_level_helpers.h"
#include "effects/effect_table.h"
#include "effects/filter_screen.h"
#include "effects/numeric_helpers.h"

namespace vm {

CellRuleTable ParseCellRules(std::string_view text) {
  const std::string_view read = text.substr(0, std::min<std::size_t>(text.size(), 100));
  CellRuleTable t;
  for (int n = 0; n < kCellRuleCount; ++n) t.rule[n] = ParseNumberList(read, n + 1).value;
  return t;
}

namespace {

// The three cells A, B, C of "Cell Automaton 3 Base", by sample direction.
struct SampleDirection {
  NeighbourOffset a, b, c;
};
constexpr SampleDirection kSampleDirections[8] = {
    {{-1, -1}, {0, -1}, {1, -1}},  // top
    {{1, -1}, {1, 0}, {1, 1}},     // right
    {{1, 1}, {0, 1}, {-1, 1}},     // bottom
    {{-1, 1}, {-1, 0}, {-1, -1}},  // left
    {{-1, 0}, {-1, -1}, {0, -1}},  // top left
    {{0, -1}, {1, -1}, {1, 0}},    // top right
    {{1, 0}, {1, 1}, {0, 1}},      // bottom right
    {{0, 1}, {-1, 1}, {-1, 0}},    // bottom left
};

// A direction outside 0..7 has no cells of its own; it samples as direction 0
// (top).
const SampleDirection& SampleDirectionOf(int p1) { return kSampleDirections[p1 >= 0 && p1 < 8 ? p1 : 0]; }

void SetClampedColour(LevelCall& c, const CellChannels& next) {
  c.r = Wrap16(next[0]);
  c.g = Wrap16(next[1]);
  c.b = Wrap16(next[2]);
  Clamp4(c.r, c.g, c.b, c.alpha);
}

// The block forms: every pixel of the block gets the step's colour, the
// channels limited to 0..255 as SetClampedColour leaves the working colour
// (a draw-type pixel's alpha, at most 0, becomes 0 and blends nothing).
template <class Step>
void StepBlock(const PixelBlock& b, const Step& step) {
  Canvas& canvas = b.m.canvas;
  const int writeBuffer = b.m.Draw.ctx.WriteBuffer;
  ForEachPixelInRowOrder(b, [&](int x, int y) VM_ALWAYS_INLINE {
    const RGB next = step(x, y);
    canvas.WritePixel(writeBuffer, x, y, next.r, next.g, next.b);
  });
}

RGB ClampedColour(const CellChannels& next) {
  const auto channel = [](int v) { return static_cast<std::uint8_t>(ClampChannel(Wrap16(v))); };
  return {channel(next[0]), channel(next[1]), channel(next[2])};
}

CellChannels NextCell3At(const Canvas& canvas, int index, int x, int y, const LevelParams& p) {
  const SampleDirection& d = SampleDirectionOf(p.P1);
  ScreenBox box;
  return BoxOnCanvas(canvas, index, x, y, box)
             ? NextCell3(box, d.a, d.b, d.c, p.P4, p.P2, p.P3)
             : NextCell3(CheckedScreen{canvas, index, x, y}, d.a, d.b, d.c, p.P4, p.P2, p.P3);
}

void CellAutomaton3Base(LevelCall& c) {
  SetClampedColour(c, NextCell3At(c.m.canvas, c.ctx.ReadBuffer, c.x, c.y, Params(c)));
}
bool CellAutomaton3BaseBlock(const PixelBlock& b) {
  const LevelParams p = ParamsOfLevel(b.m.Draw.ctx, 0);
  const int readBuffer = b.m.Draw.ctx.ReadBuffer;
  StepBlock(b,
            [&](int x, int y) VM_ALWAYS_INLINE { return ClampedColour(NextCell3At(b.m.canvas, readBuffer, x, y, p)); });
  return true;
}

// Per channel with n live neighbours of largest value m: a live cell gains P1
// with 2 or 3 of them, else P2; a dead cell becomes m + P3 with exactly P5,
// else stays.
Cell8Rule Cell8RuleOf(const LevelParams& p) { return {p.P1, p.P2, p.P3, p.P4, p.P5}; }

void CellAutomaton8Base(LevelCall& c) {
  SetClampedColour(c, NextCell8At(c.m.canvas, c.ctx.ReadBuffer, c.x, c.y, Cell8RuleOf(Params(c))));
}
bool CellAutomaton8BaseBlock(const PixelBlock& b) {
  const Cell8Rule rule = Cell8RuleOf(ParamsOfLevel(b.m.Draw.ctx, 0));
  const int readBuffer = b.m.Draw.ctx.ReadBuffer;
  const Cell8BoxStep boxStep(rule);
  StepBlock(b, [&](int x, int y) VM_ALWAYS_INLINE {
    ScreenBox box;
    return BoxOnCanvas(b.m.canvas, readBuffer, x, y, box)
               ? boxStep.Colour(box)
               : ClampedColour(NextCell8Checked(CheckedScreen{b.m.canvas, readBuffer, x, y}, rule));
  });
  return true;
}

const CellRuleTable& RulesOfRound(LevelCall& c) {
  CellRuleTable& rules = c.m.Draw.CellRules;
  if (!c.ctx.CellRulesParsed) {
    rules = c.ctx.Settings ? ParseCellRules(c.ctx.Settings->Effect1Percent6[c.i].str()) : CellRuleTable{};
    c.ctx.CellRulesParsed = 1;
  }
  return rules;
}

// The rule for the cell's state and live-neighbour count: -1 ignores, 0
// replaces the pixel with black whose alpha is the rule index, 1..3 give
// F = (DrawCount mod q) / q for q = P1..P3 (q itself when 0 or 1).
void CellAutomatonFunc(LevelCall& c) {
  const LevelParams p = Params(c);
  const CellRuleTable& rules = RulesOfRound(c);
  ScreenBox box;
  const int n = BoxOnCanvas(c.m.canvas, c.ctx.ReadBuffer, c.x, c.y, box)
                    ? FuncCellState(box, p.P4, p.P5)
                    : FuncCellState(CheckedScreen{c.m.canvas, c.ctx.ReadBuffer, c.x, c.y}, p.P4, p.P5);
  const std::int32_t e = rules.rule[n];
  if (e == 0) {
    PlotPixelAtNextLevel(c, c.x, c.y, 0, 0, 0, n);
    c.Consumed = true;
  } else if (e >= 1 && e <= 3) {
    const std::int16_t q = e == 1 ? p.P1 : (e == 2 ? p.P2 : p.P3);
    const std::int32_t drawCount = c.ctx.Settings ? c.ctx.Settings->DrawCount : 0;
    c.FuncResult = q == 0 || q == 1 ? q : static_cast<float>(Mod(drawCount, q) / static_cast<double>(q));
  }
}

}  // namespace

void RegisterCellularAutomatonEffects(EffectTable& t) {
  t.Set(46, CellAutomaton3Base, CellAutomaton3BaseBlock);
  t.Set(47, CellAutomaton8Base, CellAutomaton8BaseBlock);
  t.Set(48, CellAutomatonFunc);
}

}  // namespace vm
