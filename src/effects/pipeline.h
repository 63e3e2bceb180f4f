#pragma once
// The per-pixel effect pipeline. Every pixel a draw type produces enters
// PlotWorkingPixel at level 1; each level runs its effect, then its result
// modifier and destination, and hands the pixel to the next level by a call,
// so pixels that effects and destinations make run the remaining levels with
// their own values. After the last level in use the pixel is written.

#include <cstdint>

#include "effects/cycle_work.h"
#include "state/draw_context.h"
#include "state/module.h"
#include "state/pipeline_plan.h"
#include "state/pixel_flow_state.h"

namespace vm {

// One level call for one working pixel: what an effect, the modifier and the
// destination read and change in place.
struct LevelCall {
  Module& m;
  TDrawContext& ctx;
  int level;  // 1..10 (11 for a call past the last level)
  int i;      // level - 1, clamped to 0..9: the level's index into the context arrays
  std::int16_t x, y, r, g, b, alpha;
  float PrevResult;
  float FuncResult = 0.0f;
  float ResultX = 0.0f, ResultY = 0.0f;
  bool TwoPartResult = false;
  bool Consumed = false;
  bool NeedsChangedArea = false;
};

// An effect kind: a plain function of the level call.
using EffectFn = void (*)(LevelCall&);

// A pixel entering level 1 starts with no loop back, no pins and no level
// call made.
inline void StartWorkingPixel(PixelFlowState& flow) {
  flow.GotoActive = false;
  flow.GotoLevel = 0;
  flow.PinXY = false;
  flow.PinRGB = false;
  flow.GotoCount = 0;
  flow.LevelCalls = 0;
}

void PlotWorkingPixel(Module& m, std::int16_t x, std::int16_t y, std::int16_t r, std::int16_t g, std::int16_t b,
                      std::int16_t alpha, int level, float prevResult);

// The plan of the round's levels, made from the draw context. A round makes
// it at its start; whoever writes the context's level settings afterwards
// (a test, a benchmark, an effect) may make it again at once, and the planned
// entries below check it against the context before they use it, so a plan
// never outlives the settings it was made from.
const PipelinePlan& PlanPipeline(Module& m);
// The plan, made again first if the context's level settings changed.
const PipelinePlan& CurrentPipelinePlan(Module& m);

// Reference: the levels' own dispatch for every pixel, reading the context at
// every level call. Planned: a loop chosen by the round's plan for pixels
// entering level 1, with the reference's bytes, flow and work counts.
enum class PipelinePath { Planned, Reference };

// The pixels (xa, y) to (xb, y), xa <= xb, left to right, each as
// PlotWorkingPixel plots it (x reduced to 16 bits).
void PlotWorkingSpan(Module& m, int xa, int xb, std::int16_t y, std::int16_t r, std::int16_t g, std::int16_t b,
                     std::int16_t alpha, int level, float prevResult, PipelinePath path = PipelinePath::Planned);

// Pixels a draw type hands to level 1 one at a time, opaque, with no previous
// result, each as PlotWorkingPixel would plot it: while the plan's levels only
// pass pixels on, a pixel is counted and written here, without a level call;
// while they are all plain, their effects are looked up once.
// Made at the start of a draw type's loop; the loop must not change the
// context's level settings while it holds one.
class PlannedPixels {
 public:
  explicit PlannedPixels(Module& m);

  void Plot(std::int16_t x, std::int16_t y, std::int16_t r, std::int16_t g, std::int16_t b) {
    if (!pass_) return PlotThroughLevels(x, y, r, g, b);
    if (!started_) Start();
    CountCycleWork(m_, static_cast<std::uint32_t>(levels_));
    m_.canvas.WritePixel(writeBuffer_, x, y, static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                         static_cast<std::uint8_t>(b));
  }

 private:
  void Start();
  void PlotThroughLevels(std::int16_t x, std::int16_t y, std::int16_t r, std::int16_t g, std::int16_t b);

  Module& m_;
  int writeBuffer_;
  int levels_ = 0;
  int levelCount_ = 0;
  EffectFn effects_[kEffectLevels];
  bool pass_ = false;
  bool plain_ = false;
  bool started_ = false;
};

// Extends the changed area by the 3 x 3 box around (x, y): (x - 1, y - 1,
// x + 1, y + 1) in 16-bit arithmetic.
void ExtendAroundPixel(Module& m, int x, int y);

}  // namespace vm
