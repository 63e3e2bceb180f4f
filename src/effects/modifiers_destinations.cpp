/*
 * Settles a level's result, summing a two-part one into F or copying F into both parts, and hands
 * a moved pixel to PlotWorkingPixel at its new position, one level further on with F.
 */
#include "effects/modifiers_destinations.h"

#include "engine/module.h"

namespace vm {

bool ApplyModifierAndDestination(LevelCall& c) {
  // Parts 3 and 4 give F = 7 and stay 3 and 4.
  if (c.TwoPartResult) c.FuncResult = c.ResultX + c.ResultY;
  if (!c.TwoPartResult) c.ResultX = c.ResultY = c.FuncResult;
  return c.Consumed;
}

void ReplotWorkingPixel(Module& m, std::int16_t, std::int16_t, std::int16_t newX, std::int16_t newY, std::int16_t r,
                        std::int16_t g, std::int16_t b, std::int16_t alpha, int level, int, float F) {
  PlotWorkingPixel(m, newX, newY, r, g, b, alpha, level + 1, F);
}

void PlotFadeLine(Module& m, std::int16_t, std::int16_t, std::int16_t x1, std::int16_t y1, std::int16_t r,
                  std::int16_t g, std::int16_t b, std::int16_t alpha, int level, float F) {
  PlotWorkingPixel(m, x1, y1, r, g, b, alpha, level + 1, F);
}

}  // namespace vm
