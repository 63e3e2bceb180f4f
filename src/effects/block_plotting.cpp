#include "effects/block_plotting.h"

#include <cstdint>

#include "effects/effect_table.h"
#include "effects/modifiers_destinations.h"

namespace vm {
namespace {

// What the pipeline leaves in the flow state after a draw-type pixel through
// one plain level: no loop back, no pins, one level call.
void EndAsOneLevelCall(PixelFlowState& flow) {
  flow.GotoActive = false;
  flow.GotoLevel = 0;
  flow.PinXY = false;
  flow.PinRGB = false;
  flow.GotoCount = 0;
  flow.LevelCalls = 1;
}

}  // namespace

bool PlotBlockAtLevelOne(Module& m, int xLo, int xHi, int yLo, int yHi, const PlotArgs& a) {
  const TDrawContext& ctx = m.Draw.ctx;
  // A pixel with alpha > 0 blends with the screen, and so does the colour it
  // would have after an effect that keeps alpha; one level call must stay
  // within the work limit.
  if (a.level != 1 || a.alpha > 0 || ctx.LevelCount != 1 || !IsPlainLevel(ctx, 0) || ctx.DetailTraceOn != 0 ||
      m.Draw.flow.WorkLimit < 1 || xLo > xHi || yLo > yHi)
    return false;
  const std::uint8_t type = ctx.LevelType[0];
  const BlockEffectFn effect = type < kEffectKinds ? Effects().block[type] : nullptr;
  if (!effect) return false;
  // Pixels off the canvas run the effect too, but their writes are dropped.
  const PixelBlock block{m, std::max(xLo, 0), std::min(xHi, m.canvas.CanvasWidth - 1), std::max(yLo, 0),
                         std::min(yHi, m.canvas.CanvasHeight - 1)};
  if (!effect(block)) return false;
  // Each pixel is a unit of the cycle's work, as its level call is.
  const std::int64_t pixels = static_cast<std::int64_t>(xHi - xLo + 1) * (yHi - yLo + 1);
  m.Draw.WorkCount += static_cast<std::uint32_t>(pixels);
  EndAsOneLevelCall(m.Draw.flow);
  return true;
}

}  // namespace vm
