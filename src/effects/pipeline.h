#pragma once
// The per-pixel effect pipeline. Every pixel a draw type produces enters
// PlotWorkingPixel at level 1; each level runs its effect, then its result
// modifier and destination, and hands the pixel to the next level by a call,
// so pixels that effects and destinations make run the remaining levels with
// their own values. After the last level in use the pixel is written.

#include <cstdint>

#include "effects/draw_context.h"

namespace vm {

class Module;

constexpr std::int64_t kPipelineWorkLimit = 50'000'000;

// State of one working pixel for its whole trip through the levels: the loop
// back of the "Goto" destination and the pins. Reset when a pixel enters level 1.
struct PixelFlowState {
  bool GotoActive = false;
  std::int16_t GotoLevel = 0;
  std::int16_t GotoCount = 0;
  // "Max. recurse count" of the Goto that last started the loop back. The
  // loop stops re-entering once GotoCount has passed it, even when the saved
  // pixel never reaches that Goto again (a filter or a consuming effect on
  // the way, or a target above the Goto's own level): without this bound
  // such a loop would never end.
  std::int16_t GotoLimit = 0;
  struct {
    std::int16_t x = 0, y = 0, r = 0, g = 0, b = 0, alpha = 0;
    float result = 0.0f;
  } GotoPixel;
  bool PinXY = false;
  std::int16_t PinnedX = 0, PinnedY = 0;
  bool PinRGB = false;
  std::int16_t PinnedR = 0, PinnedG = 0, PinnedB = 0, PinnedAlpha = 0;
  // Level calls made for this pixel so far, and the most allowed. Levels that
  // replot along lines multiply: ten levels of long "Line" replots would run
  // for ages, so a pixel past the limit ends the round with a work-limit error.
  std::int64_t LevelCalls = 0;
  std::int64_t WorkLimit = kPipelineWorkLimit;
};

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

void PlotWorkingPixel(Module& m, std::int16_t x, std::int16_t y, std::int16_t r, std::int16_t g, std::int16_t b,
                      std::int16_t alpha, int level, float prevResult);

// Extends the changed area by the 3 x 3 box around (x, y): (x - 1, y - 1,
// x + 1, y + 1) in 16-bit arithmetic.
void ExtendAroundPixel(Module& m, int x, int y);

}  // namespace vm
