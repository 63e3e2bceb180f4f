#include "effects/pipeline.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "effects/cycle_work.h"
#include "effects/effect_table.h"
#include "effects/modifiers_destinations.h"
#include "effects/numeric_helpers.h"
#include "state/module.h"

namespace vm {
namespace {

// After the last level in use: pins, alpha blend with the screen, write.
void WriteWorkingPixel(Module& m, LevelCall& c) {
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
  if (c.alpha > 0) {
    const RGB s = m.canvas.ReadPixel(c.ctx.ReadBuffer, c.x, c.y);
    const Rgb16 blended = BlendColor(c.r, c.g, c.b, c.alpha / 255.0, s.r, s.g, s.b);
    c.r = blended.r;
    c.g = blended.g;
    c.b = blended.b;
  }
  m.canvas.WritePixel(c.ctx.WriteBuffer, c.x, c.y, static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                      static_cast<std::uint8_t>(c.b));
}

// A pixel entering level 1 starts with no loop back and no pins.
void StartWorkingPixel(PixelFlowState& flow) {
  flow.GotoActive = false;
  flow.GotoLevel = 0;
  flow.PinXY = false;
  flow.PinRGB = false;
  flow.GotoCount = 0;
  flow.LevelCalls = 0;
}

void CountLevelCall(PixelFlowState& flow) {
  if (++flow.LevelCalls > flow.WorkLimit)
    throw FactoryError(ErrorKind::WorkLimit,
                       "Effect pipeline work limit (" + std::to_string(flow.WorkLimit) + " level calls per pixel)");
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

void TraceLevel(Module& m, const LevelCall& c) {
  m.AddTraceItem("            Effect Level: " + std::to_string(c.level));
  m.AddTraceItem("                x1 y1: " + std::to_string(c.x) + " " + std::to_string(c.y));
  m.AddTraceItem("                rgb: " + std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b));
  m.AddTraceItem("                Func Result: " + FormatFloatGeneral(c.FuncResult));
}

}  // namespace

void ExtendAroundPixel(Module& m, int x, int y) {
  m.canvas.ExtendChangedArea(Wrap16(x - 1), Wrap16(y - 1), Wrap16(x + 1), Wrap16(y + 1));
}

void PlotWorkingPixel(Module& m, std::int16_t x, std::int16_t y, std::int16_t r, std::int16_t g, std::int16_t b,
                      std::int16_t alpha, int level, float prevResult) {
  TDrawContext& ctx = m.Draw.ctx;
  PixelFlowState& flow = m.Draw.flow;
  LevelCall c{m, ctx, level, std::clamp(level - 1, 0, kEffectLevels - 1), x, y, r, g, b, alpha, prevResult};
  if (level == 1) StartWorkingPixel(flow);
  CountLevelCall(flow);
  CountCycleWork(m);
  // A call past the tenth level (an effect or destination of level 10 that
  // moves or copies the pixel) writes the pixel as at the last level.
  const bool pastLastLevel = level > kEffectLevels;
  if (!pastLastLevel) {
    const std::uint8_t type = ctx.LevelType[c.i];
    if (type < kEffectKinds) {
      if (const EffectFn effect = Effects().fn[type]) effect(c);
    }
    if (IsPlainLevel(ctx, c.i))
      PassPlainLevelResult(c);
    else
      ApplyModifierAndDestination(c);
  }
  if (!c.Consumed) {
    if (!pastLastLevel && level < ctx.LevelCount)
      PlotWorkingPixel(m, c.x, c.y, c.r, c.g, c.b, c.alpha, level + 1, c.FuncResult);
    else
      WriteWorkingPixel(m, c);
    if (ctx.DetailTraceOn) TraceLevel(m, c);
  }
  LoopBack(m, level);
  if (c.NeedsChangedArea) ExtendAroundPixel(m, c.x, c.y);
}

}  // namespace vm
