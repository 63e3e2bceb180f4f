// Cellular automata over the screen: a pixel (or one channel of it) is alive
// when its value exceeds a life threshold. Each working pixel evaluates the
// cell at its own position from the read buffer; there is no separate grid,
// and reads off the canvas give black, a dead cell.

#include <algorithm>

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

int Channel(const RGB& s, int ch) { return ch == 0 ? s.r : (ch == 1 ? s.g : s.b); }

// The next value of one channel from A, B, C: a live A survives only alone
// (A + life change); a dead A is born from two live cells (B + birth change)
// or carries a single live one on (its value + life change).
int NextOneDimensional(int a, int b, int c, int threshold, int birthChange, int lifeChange) {
  const bool aAlive = a > threshold, bAlive = b > threshold, cAlive = c > threshold;
  if (aAlive) return bAlive || cAlive ? 0 : Wrap16(a + lifeChange);
  if (bAlive && cAlive) return Wrap16(b + birthChange);
  if (bAlive) return Wrap16(b + lifeChange);
  if (cAlive) return Wrap16(c + lifeChange);
  return 0;
}

void SetClampedColour(LevelCall& c, const int (&next)[3]) {
  c.r = Wrap16(next[0]);
  c.g = Wrap16(next[1]);
  c.b = Wrap16(next[2]);
  Clamp4(c.r, c.g, c.b, c.alpha);
}

void CellAutomaton3Base(LevelCall& c) {
  const LevelParams p = Params(c);
  const SampleDirection& d = SampleDirectionOf(p.P1);
  const RGB a = ScreenAt(c, c.x + d.a.dx, c.y + d.a.dy);
  const RGB b = ScreenAt(c, c.x + d.b.dx, c.y + d.b.dy);
  const RGB cc = ScreenAt(c, c.x + d.c.dx, c.y + d.c.dy);
  int next[3];
  for (int ch = 0; ch < 3; ++ch)
    next[ch] = NextOneDimensional(Channel(a, ch), Channel(b, ch), Channel(cc, ch), p.P4, p.P2, p.P3);
  SetClampedColour(c, next);
}

// Per channel with n live neighbours of largest value m: a live cell gains P1
// with 2 or 3 of them, else P2; a dead cell becomes m + P3 with exactly P5,
// else stays.
void CellAutomaton8Base(LevelCall& c) {
  const LevelParams p = Params(c);
  const RGB self = ScreenAt(c, c.x, c.y);
  RGB around[8];
  for (int j = 0; j < 8; ++j) around[j] = ScreenAt(c, c.x + kEightNeighbours[j].dx, c.y + kEightNeighbours[j].dy);
  int next[3];
  for (int ch = 0; ch < 3; ++ch) {
    int live = 0, largest = 0;
    for (const RGB& n : around) {
      const int v = Channel(n, ch);
      if (v > p.P4) {
        ++live;
        largest = std::max(largest, v);
      }
    }
    const int s = Channel(self, ch);
    if (s > p.P4)
      next[ch] = Wrap16(s + (live == 2 || live == 3 ? p.P1 : p.P2));
    else
      next[ch] = live == p.P5 ? Wrap16(largest + p.P3) : s;
  }
  SetClampedColour(c, next);
}

int Grey(const RGB& s) { return (s.r + s.g + s.b) / 3; }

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
  int n = 0;
  for (const NeighbourOffset o : kEightNeighbours)
    if (Grey(ScreenAt(c, c.x + o.dx, c.y + o.dy)) > p.P5) ++n;
  if (Grey(ScreenAt(c, c.x, c.y)) > p.P4) n += 9;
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
  t.Set(46, CellAutomaton3Base);
  t.Set(47, CellAutomaton8Base);
  t.Set(48, CellAutomatonFunc);
}

}  // namespace vm
