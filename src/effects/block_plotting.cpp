#include "effects/block_plotting.h"

#include <cstdint>

#include "effects/effect_table.h"
#include "effects/modifiers_destinations.h"

namespace vm {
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
  // The flow state as the pipeline leaves it after one plain level call.
  StartWorkingPixel(m.Draw.flow);
  m.Draw.flow.LevelCalls = 1;
  return true;
}

}  // namespace vm
