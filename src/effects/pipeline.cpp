#include "effects/pipeline.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "effects/cycle_work.h"
#include "effects/effect_table.h"
#include "effects/modifiers_destinations.h"
#include "effects/numeric_helpers.h"
#include "state/module.h"

namespace vm {
namespace {

// A working pixel with alpha above 0 is blended with the screen under it.
[[gnu::noinline]] void BlendWithScreen(const Module& m, LevelCall& c) {
  const RGB s = m.canvas.ReadPixel(c.ctx.ReadBuffer, c.x, c.y);
  const Rgb16 blended = BlendColor(c.r, c.g, c.b, c.alpha / 255.0, s.r, s.g, s.b);
  c.r = blended.r;
  c.g = blended.g;
  c.b = blended.b;
}

// After the last level in use: pins, alpha blend with the screen, write.
inline void WriteWorkingPixel(Module& m, LevelCall& c) {
  const PixelFlowState& flow = m.Draw.flow;
  if (flow.PinXY) {
    c.x = flow.PinnedX;
    c.y = flow.PinnedY;
  }
  if (flow.PinRGB) {
    c.r = flow.PinnedR;
    c.g = flow.PinnedG;
    c.b = flow.PinnedB;
    c.alpha = flow.PinnedAlpha;
  }
  if (c.alpha > 0) BlendWithScreen(m, c);
  m.canvas.WritePixel(c.ctx.WriteBuffer, c.x, c.y, static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                      static_cast<std::uint8_t>(c.b));
}

[[noreturn, gnu::cold, gnu::noinline]] void ThrowWorkLimit(const PixelFlowState& flow) {
  throw FactoryError(ErrorKind::WorkLimit,
                     "Effect pipeline work limit (" + std::to_string(flow.WorkLimit) + " level calls per pixel)");
}

inline void CountLevelCall(PixelFlowState& flow) {
  if (++flow.LevelCalls > flow.WorkLimit) [[unlikely]]
    ThrowWorkLimit(flow);
}

// The loop back of "Goto": while a call of this level returns and a Goto asks
// for a level deeper than this one, the saved pixel re-enters the next level.
// The Goto itself ends the loop when the pixel reaches it with the count past
// its maximum; the bound on GotoLimit (and on the 16-bit count, which would
// otherwise wrap) ends the loops the Goto could never end.
void LoopBack(Module& m, int level) {
  PixelFlowState& flow = m.Draw.flow;
  while (level < flow.GotoLevel && flow.GotoActive) {
    if (flow.GotoCount > flow.GotoLimit || flow.GotoCount == INT16_MAX) {
      flow.GotoActive = false;
      flow.GotoLevel = 0;
      break;
    }
    flow.GotoCount = static_cast<std::int16_t>(flow.GotoCount + 1);
    const auto p = flow.GotoPixel;
    PlotWorkingPixel(m, p.x, p.y, p.r, p.g, p.b, p.alpha, level + 1, p.result);
  }
}

// A level the pixel passed, as it handed the pixel on (or wrote it): what its
// detail trace shows and where its changed area lies.
struct PassedLevel {
  std::int16_t x, y, r, g, b;
  float FuncResult;

  static PassedLevel Of(const LevelCall& c) { return {c.x, c.y, c.r, c.g, c.b, c.FuncResult}; }
};

void TraceLevel(Module& m, int level, const PassedLevel& p) {
  m.AddTraceItem("            Effect Level: " + std::to_string(level));
  m.AddTraceItem("                x1 y1: " + std::to_string(p.x) + " " + std::to_string(p.y));
  m.AddTraceItem("                rgb: " + std::to_string(p.r) + " " + std::to_string(p.g) + " " + std::to_string(p.b));
  m.AddTraceItem("                Func Result: " + FormatFloatGeneral(p.FuncResult));
}

// The call of the next level for the pixel the level handed on, with this
// level's result as its previous one.
void EnterNextLevel(LevelCall& c) {
  ++c.level;
  c.i = std::min(c.level - 1, kEffectLevels - 1);
  c.PrevResult = c.FuncResult;
  c.FuncResult = 0.0f;
  c.ResultX = c.ResultY = 0.0f;
  c.TwoPartResult = false;
  c.Consumed = false;
  c.NeedsChangedArea = false;
}

// The levels run one after the other in a loop; what each level does once the
// deeper ones are done (its detail trace, the Goto loop back, the changed
// area) then runs from the deepest level back up, in the order in which
// nested calls of one level per call would return. c is the call of the
// pixel's first level (1..11). Inlined into both entries, so the pixels of a
// span share all but their own work.
[[gnu::always_inline]] inline void RunLevels(LevelCall& c, const EffectFn* effects) {
  Module& m = c.m;
  TDrawContext& ctx = c.ctx;
  PixelFlowState& flow = m.Draw.flow;
  const bool trace = ctx.DetailTraceOn != 0;
  const int first = c.level;
  if (first == 1) StartWorkingPixel(flow);
  // Kept only for the levels whose way back needs them: all with a trace,
  // else those that extend the changed area (bit level - first).
  std::array<PassedLevel, kEffectLevels + 1> passed;
  unsigned extendArea = 0;
  for (;;) {
    CountLevelCall(flow);
    CountCycleWork(m);
    // A call past the tenth level (an effect or destination of level 10 that
    // moves or copies the pixel) writes the pixel as at the last level.
    const bool pastLastLevel = c.level > kEffectLevels;
    if (!pastLastLevel) {
      const std::uint8_t type = ctx.LevelType[c.i];
      if (type < kEffectKinds) {
        if (const EffectFn effect = effects[type]) effect(c);
      }
      if (IsPlainLevel(ctx, c.i))
        PassPlainLevelResult(c);
      else
        ApplyModifierAndDestination(c);
    }
    const bool handOn = !c.Consumed && !pastLastLevel && c.level < ctx.LevelCount;
    if (!c.Consumed && !handOn) WriteWorkingPixel(m, c);
    if (c.NeedsChangedArea) extendArea |= 1u << (c.level - first);
    if (trace || c.NeedsChangedArea) passed[c.level - first] = PassedLevel::Of(c);
    if (!handOn) break;
    EnterNextLevel(c);
  }
  // Without a trace, a changed area to extend or a Goto loop under way the
  // way back does nothing: only a loop back can start one on the way.
  if (!extendArea && !trace && !flow.GotoActive) return;
  for (int l = c.level; l >= first; --l) {
    // Every level traces but one that consumed the pixel, which can only be the deepest.
    if (trace && !(l == c.level && c.Consumed)) TraceLevel(m, l, passed[l - first]);
    LoopBack(m, l);
    if (extendArea & (1u << (l - first))) ExtendAroundPixel(m, passed[l - first].x, passed[l - first].y);
  }
}

const EffectFn* EffectFunctions() {
  static const EffectFn* const effects = Effects().fn.data();
  return effects;
}

LevelCall FirstLevelCall(Module& m, std::int16_t x, std::int16_t y, std::int16_t r, std::int16_t g, std::int16_t b,
                         std::int16_t alpha, int level, float prevResult) {
  return {m, m.Draw.ctx, level, std::clamp(level - 1, 0, kEffectLevels - 1), x, y, r, g, b, alpha, prevResult};
}

}  // namespace

void ExtendAroundPixel(Module& m, int x, int y) {
  m.canvas.ExtendChangedArea(Wrap16(x - 1), Wrap16(y - 1), Wrap16(x + 1), Wrap16(y + 1));
}

void PlotWorkingPixel(Module& m, std::int16_t x, std::int16_t y, std::int16_t r, std::int16_t g, std::int16_t b,
                      std::int16_t alpha, int level, float prevResult) {
  LevelCall c = FirstLevelCall(m, x, y, r, g, b, alpha, level, prevResult);
  RunLevels(c, EffectFunctions());
}

void PlotWorkingSpan(Module& m, int xa, int xb, std::int16_t y, std::int16_t r, std::int16_t g, std::int16_t b,
                     std::int16_t alpha, int level, float prevResult) {
  const EffectFn* const effects = EffectFunctions();
  const LevelCall start = FirstLevelCall(m, 0, y, r, g, b, alpha, level, prevResult);
  for (int x = xa; x <= xb; ++x) {
    LevelCall c = start;
    c.x = Wrap16(x);
    RunLevels(c, effects);
  }
}

}  // namespace vm
