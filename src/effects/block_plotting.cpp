#include "effects/block_plotting.h"

#include <algorithm>
#include <cstdint>

#include "effects/effect_table.h"
#include "effects/modifiers_destinations.h"

namespace vm {
namespace {

// The level calls a pixel entering at level 1 makes when levels 2 and on do
// nothing to it (plain, without an effect function): one per level in use,
// and one past the tenth level, which writes the pixel. 0 when a later level
// could do something: a modifier or a destination, or an effect (even one
// that only reads, which may set the result a destination uses).
int PassThroughLevelCalls(const TDrawContext& ctx) {
  if (ctx.LevelCount < 1) return 0;
  const int inUse = std::min<int>(ctx.LevelCount, kEffectLevels);
  for (int i = 1; i < inUse; ++i) {
    const std::uint8_t type = ctx.LevelType[i];
    if (!IsPlainLevel(ctx, i) || (type < kEffectKinds && Effects().fn[type])) return 0;
  }
  return ctx.LevelCount > kEffectLevels ? kEffectLevels + 1 : inUse;
}

}  // namespace

bool PlotBlockAtLevelOne(Module& m, int xLo, int xHi, int yLo, int yHi, const PlotArgs& a) {
  const TDrawContext& ctx = m.Draw.ctx;
  // A pixel with alpha > 0 blends with the screen, and so does the colour it
  // would have after an effect that keeps alpha; each pixel's level calls
  // must stay within the work limit.
  if (a.level != 1 || a.alpha > 0 || !IsPlainLevel(ctx, 0) || ctx.DetailTraceOn != 0 || xLo > xHi || yLo > yHi)
    return false;
  const int calls = PassThroughLevelCalls(ctx);
  if (calls < 1 || m.Draw.flow.WorkLimit < calls) return false;
  const std::uint8_t type = ctx.LevelType[0];
  const BlockEffectFn effect = type < kEffectKinds ? Effects().block[type] : nullptr;
  if (!effect) return false;
  // Pixels off the canvas run the effect too, but their writes are dropped.
  const PixelBlock block{m, std::max(xLo, 0), std::min(xHi, m.canvas.CanvasWidth - 1), std::max(yLo, 0),
                         std::min(yHi, m.canvas.CanvasHeight - 1)};
  if (!effect(block)) return false;
  // Each level call of each pixel is a unit of the cycle's work.
  const std::int64_t pixels = static_cast<std::int64_t>(xHi - xLo + 1) * (yHi - yLo + 1);
  m.Draw.WorkCount += static_cast<std::uint32_t>(pixels * calls);
  // The flow state as the pipeline leaves it after the pixel's plain level calls.
  StartWorkingPixel(m.Draw.flow);
  m.Draw.flow.LevelCalls = calls;
  return true;
}

}  // namespace vm
