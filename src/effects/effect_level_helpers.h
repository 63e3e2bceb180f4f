#pragma once
// Small helpers shared by the effect families: the level's parameters, handing
// a pixel an effect made to the next level, the changed-area box around a
// plotted pixel, and float division that fails like the integer one.

#include <cstdint>

#include "effects/numeric_helpers.h"
#include "effects/pipeline.h"
#include "state/module.h"
#include "model/errors.h"
#include "model/numbers.h"

namespace vm {

// P1..P5 of the level (index i = level - 1): the values of this draw round.
struct LevelParams {
  std::int16_t P1, P2, P3, P4, P5;
};
inline LevelParams ParamsOfLevel(const TDrawContext& d, int i) {
  return {d.LevelPercent1[i], d.LevelPercent2[i], d.LevelPercent3[i], d.LevelPercent4[i], d.LevelPercent5[i]};
}
inline LevelParams Params(const LevelCall& c) { return ParamsOfLevel(c.ctx, c.i); }

// A pixel the effect made, entering the next level with this level's own
// previous result.
inline void PlotPixelAtNextLevel(LevelCall& c, int x, int y, int r, int g, int b, int alpha) {
  PlotWorkingPixel(c.m, Wrap16(x), Wrap16(y), Wrap16(r), Wrap16(g), Wrap16(b), Wrap16(alpha), c.level + 1,
                   c.PrevResult);
}
// The same with the working colour and alpha.
inline void PlotAtNextLevel(LevelCall& c, int x, int y) { PlotPixelAtNextLevel(c, x, y, c.r, c.g, c.b, c.alpha); }

// The screen colour at (x, y) in the round's read buffer; black outside the canvas.
inline RGB ScreenAt(const LevelCall& c, int x, int y) { return c.m.canvas.ReadPixel(c.ctx.ReadBuffer, x, y); }

// The 3 x 3 box around a plotted pixel.
inline void ExtendChangedAreaAround(Module& m, int x, int y) { m.canvas.ExtendChangedArea(x - 1, y - 1, x + 1, y + 1); }

// a / b in double precision; a zero divisor is the factory's division error.
inline double CheckedQuotient(double a, double b) {
  if (b == 0) throw FactoryError(ErrorKind::DivideByZero);
  return a / b;
}

// The low 8 bits of a plot-type parameter.
inline int PlotTypeOf(std::int16_t param) { return param & 0xFF; }

}  // namespace vm
