#pragma once
// The end of every effect level: the function result modifier reshapes the
// level's result and the destination control applies it to the pixel's
// colour, position, the screen, or the flow of the pipeline. Also the "Plot
// Type" replot by which moved pixels re-enter the pipeline.

#include <cstdint>

#include "effects/pipeline.h"

namespace vm {

class Module;

// Runs the level's modifier and destination; sets (and returns) c.Consumed.
bool ApplyModifierAndDestination(LevelCall& c);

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
