#pragma once
// The flow state of the working pixel: what the pipeline keeps for one pixel
// on its whole trip through the effect levels.

#include <cstdint>

namespace vm {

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

}  // namespace vm
