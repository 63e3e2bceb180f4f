#pragma once
// The end of every effect level: the function result modifier reshapes the
// level's result and the destination control applies it to the pixel's
// colour, position, the screen, or the flow of the pipeline. Also the "Plot
// Type" replot by which moved pixels re-enter the pipeline.

#include <cstdint>

#include "effects/pipeline.h"

namespace vm {

struct Module;

constexpr int kModifierKinds = 17;
constexpr int kDestinationKinds = 36;
constexpr int kPlotTypes = 12;

// Runs the level's modifier and destination; sets (and returns) c.Consumed.
// A two-part result is first summed into F; the modifier acts on F, and
// without two parts ResultX and ResultY become the modified F.
bool ApplyModifierAndDestination(LevelCall& c);

// A level with the modifier "None" and the destination "None", whose
// modifier and destination leave the pixel as it is.
inline bool IsPlainLevel(const TDrawContext& ctx, int i) {
  return ctx.LevelModType[i] == 0 && ctx.LevelObjectType[i] == 0;
}

// What ApplyModifierAndDestination does on a plain level, without its
// dispatch: F (the sum of a two-part result) goes on as the result and as
// both of its parts.
inline void PassPlainLevelResult(LevelCall& c) {
  if (c.TwoPartResult)
    c.FuncResult = c.ResultX + c.ResultY;
  else
    c.ResultX = c.ResultY = c.FuncResult;
}

// The function result modifier modType applied to F, with the level's amount
// m and the previous level's result P. A kind outside the table leaves F.
float ModifyResult(int modType, float F, float m, float P);

// The destination control of the level (c.ctx.LevelObjectType[c.i]) applied
// to the pixel, with F, ResultX and ResultY already modified.
void ApplyDestination(LevelCall& c);

// Plots the pixel at the new position in the manner of the plot type; every
// plotted point enters the pipeline at level + 1 with F as its previous result.
void ReplotWorkingPixel(Module& m, std::int16_t oldX, std::int16_t oldY, std::int16_t newX, std::int16_t newY,
                        std::int16_t r, std::int16_t g, std::int16_t b, std::int16_t alpha, int level, int plotType,
                        float F);

// The fade line of plot types 6 to 10: alpha grows from the pixel's own to
// fully transparent along the line.
void PlotFadeLine(Module& m, std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::int16_t r,
                  std::int16_t g, std::int16_t b, std::int16_t alpha, int level, float F);

}  // namespace vm
