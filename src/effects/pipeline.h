#pragma once
// The per-pixel effect pipeline. Every pixel a draw type produces enters
// PlotWorkingPixel at level 1; each level runs its effect, then its result
// modifier and destination, and hands the pixel to the next level by a call,
// so pixels that effects and destinations make run the remaining levels with
// their own values. After the last level in use the pixel is written.

#include <cstdint>

#include "state/draw_context.h"
#include "state/pixel_flow_state.h"

namespace vm {

struct Module;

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

// The pixels (xa, y) to (xb, y), xa <= xb, left to right, each as
// PlotWorkingPixel plots it (x reduced to 16 bits).
void PlotWorkingSpan(Module& m, int xa, int xb, std::int16_t y, std::int16_t r, std::int16_t g, std::int16_t b,
                     std::int16_t alpha, int level, float prevResult);

// Extends the changed area by the 3 x 3 box around (x, y): (x - 1, y - 1,
// x + 1, y + 1) in 16-bit arithmetic.
void ExtendAroundPixel(Module& m, int x, int y);

}  // namespace vm
