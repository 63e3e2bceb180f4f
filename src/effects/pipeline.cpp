#include "effects/pipeline.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "canvas/canvas.h"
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

// The levels of the pipeline as the context gives them, read at every level
// call: the reference path, right whatever the context holds.
struct ContextLevels {
  const TDrawContext& ctx;
  const EffectFn* effects;

  EffectFn Effect(int i) const {
    const std::uint8_t type = ctx.LevelType[i];
    return type < kEffectKinds ? effects[type] : nullptr;
  }
  bool Plain(int i) const { return IsPlainLevel(ctx, i); }
  bool Trace() const { return ctx.DetailTraceOn != 0; }
  int Count() const { return ctx.LevelCount; }
};

// The levels of a plan whose levels are all plain, without a trace: the
// effects looked up once for a whole span.
struct PlannedLevels {
  const EffectFn* effect;  // kEffectLevels of them
  int count;

  EffectFn Effect(int i) const { return effect[i]; }
  static constexpr bool Plain(int) { return true; }
  static constexpr bool Trace() { return false; }
  int Count() const { return count; }
};

// The levels run one after the other in a loop; what each level does once the
// deeper ones are done (its detail trace, the Goto loop back, the changed
// area) then runs from the deepest level back up, in the order in which
// nested calls of one level per call would return. c is the call of the
// pixel's first level (1..11); `levels` says what each level runs. Inlined
// into every entry, so the pixels of a span share all but their own work.
template <class Levels>
[[gnu::always_inline]] inline void RunLevels(LevelCall& c, const Levels& levels) {
  Module& m = c.m;
  PixelFlowState& flow = m.Draw.flow;
  const bool trace = levels.Trace();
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
      if (const EffectFn effect = levels.Effect(c.i)) effect(c);
      if (levels.Plain(c.i))
        PassPlainLevelResult(c);
      else
        ApplyModifierAndDestination(c);
    }
    const bool handOn = !c.Consumed && !pastLastLevel && c.level < levels.Count();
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

// The flow of a pixel that passed `levels` plain levels from level 1: the
// same after every such pixel.
inline void PassedFlow(PixelFlowState& flow, int levels) {
  StartWorkingPixel(flow);
  flow.LevelCalls = levels;
}

// The effect of each level (null for none).
void LookUpEffects(const TDrawContext& ctx, EffectFn (&effects)[kEffectLevels]) {
  const ContextLevels levels{ctx, EffectFunctions()};
  for (int i = 0; i < kEffectLevels; ++i) effects[i] = levels.Effect(i);
}

PipelinePlan MakePlan(const TDrawContext& ctx) {
  PipelinePlan plan;
  plan.key = PipelinePlan::Key::Of(ctx);
  plan.made = true;
  if (ctx.DetailTraceOn != 0 || ctx.LevelCount > kEffectLevels) return plan;
  const ContextLevels levels{ctx, EffectFunctions()};
  const int count = std::max<int>(ctx.LevelCount, 1);
  bool anyEffect = false;
  for (int i = 0; i < count; ++i) {
    if (!levels.Plain(i)) return plan;
    anyEffect = anyEffect || levels.Effect(i) != nullptr;
  }
  plan.shape = anyEffect ? PipelineShape::PlainLevels : PipelineShape::PassThrough;
  plan.levels = count;
  return plan;
}

// The pixels of a span that pass `levels` plain levels without an effect:
// each is counted and written, the row found once.
void PassSpan(Module& m, int levels, int xa, int xb, std::int16_t y, std::int16_t r, std::int16_t g, std::int16_t b) {
  if (xa > xb) return;
  PassedFlow(m.Draw.flow, levels);
  Canvas& canvas = m.canvas;
  std::uint8_t* const row = y >= 0 && y < canvas.CanvasHeight ? canvas.MutablePixelRow(m.Draw.ctx.WriteBuffer, y) : nullptr;
  const int width = canvas.CanvasWidth;
  const auto pr = static_cast<std::uint8_t>(r), pg = static_cast<std::uint8_t>(g), pb = static_cast<std::uint8_t>(b);
  for (int x = xa; x <= xb; ++x) {
    CountCycleWork(m, static_cast<std::uint32_t>(levels));
    const std::int16_t x16 = Wrap16(x);
    if (row && x16 >= 0 && x16 < width) {
      std::uint8_t* p = row + 3 * x16;
      p[0] = pb;
      p[1] = pg;
      p[2] = pr;
    }
  }
}

template <class Levels>
void RunSpan(Module& m, const Levels& levels, int xa, int xb, std::int16_t y, std::int16_t r, std::int16_t g,
             std::int16_t b, std::int16_t alpha, int level, float prevResult) {
  const LevelCall start = FirstLevelCall(m, 0, y, r, g, b, alpha, level, prevResult);
  for (int x = xa; x <= xb; ++x) {
    LevelCall c = start;
    c.x = Wrap16(x);
    RunLevels(c, levels);
  }
}

}  // namespace

void ExtendAroundPixel(Module& m, int x, int y) {
  m.canvas.ExtendChangedArea(Wrap16(x - 1), Wrap16(y - 1), Wrap16(x + 1), Wrap16(y + 1));
}

const PipelinePlan& PlanPipeline(Module& m) {
  m.Draw.plan = MakePlan(m.Draw.ctx);
  return m.Draw.plan;
}

const PipelinePlan& CurrentPipelinePlan(Module& m) {
  const PipelinePlan& plan = m.Draw.plan;
  if (!plan.made || plan.key != PipelinePlan::Key::Of(m.Draw.ctx)) return PlanPipeline(m);
  return plan;
}

void PlotWorkingPixel(Module& m, std::int16_t x, std::int16_t y, std::int16_t r, std::int16_t g, std::int16_t b,
                      std::int16_t alpha, int level, float prevResult) {
  LevelCall c = FirstLevelCall(m, x, y, r, g, b, alpha, level, prevResult);
  RunLevels(c, ContextLevels{m.Draw.ctx, EffectFunctions()});
}

void PlotWorkingSpan(Module& m, int xa, int xb, std::int16_t y, std::int16_t r, std::int16_t g, std::int16_t b,
                     std::int16_t alpha, int level, float prevResult, PipelinePath path) {
  const TDrawContext& ctx = m.Draw.ctx;
  // A plan speaks of pixels entering level 1.
  if (path == PipelinePath::Planned && level == 1) {
    const PipelinePlan& plan = CurrentPipelinePlan(m);
    if (plan.shape == PipelineShape::PassThrough && alpha <= 0 && plan.levels <= m.Draw.flow.WorkLimit)
      return PassSpan(m, plan.levels, xa, xb, y, r, g, b);
    if (plan.shape != PipelineShape::General) {
      EffectFn effects[kEffectLevels];
      LookUpEffects(ctx, effects);
      return RunSpan(m, PlannedLevels{effects, ctx.LevelCount}, xa, xb, y, r, g, b, alpha, level, prevResult);
    }
  }
  RunSpan(m, ContextLevels{ctx, EffectFunctions()}, xa, xb, y, r, g, b, alpha, level, prevResult);
}

PlannedPixels::PlannedPixels(Module& m) : m_(m), writeBuffer_(m.Draw.ctx.WriteBuffer) {
  const PipelinePlan& plan = CurrentPipelinePlan(m);
  levels_ = plan.levels;
  pass_ = plan.shape == PipelineShape::PassThrough && plan.levels <= m.Draw.flow.WorkLimit;
  plain_ = plan.shape != PipelineShape::General;
  levelCount_ = m.Draw.ctx.LevelCount;
  LookUpEffects(m.Draw.ctx, effects_);
}

void PlannedPixels::PlotThroughLevels(std::int16_t x, std::int16_t y, std::int16_t r, std::int16_t g, std::int16_t b) {
  LevelCall c = FirstLevelCall(m_, x, y, r, g, b, 0, 1, 0.0f);
  if (plain_)
    RunLevels(c, PlannedLevels{effects_, levelCount_});
  else
    RunLevels(c, ContextLevels{m_.Draw.ctx, EffectFunctions()});
}

void PlannedPixels::Start() {
  PassedFlow(m_.Draw.flow, levels_);
  started_ = true;
}

}  // namespace vm
