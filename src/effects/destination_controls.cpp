// The destination controls: how a level's function result value F changes the
// working colour, the working position, the screen colour, or the flow of the
// pipeline. V1..V4 are the level's destination values of the round. Float
// products are formed in double precision in the order written, then cut
// toward zero; colour arithmetic before a clamp is exact (64-bit), positions
// wrap to 16 bits.

#include <cmath>
#include <cstdint>

#include "effects/modifiers_destinations.h"
#include "effects/numeric_helpers.h"
#include "state/module.h"

namespace vm {
namespace {

struct Values {
  std::int16_t v1, v2, v3, v4;
};

Values LevelValues(const LevelCall& c) {
  const TDrawContext& ctx = c.ctx;
  return {ctx.LevelObjectVal1[c.i], ctx.LevelObjectVal2[c.i], ctx.LevelObjectVal3[c.i], ctx.LevelObjectVal4[c.i]};
}

// trunc(v x F)
std::int64_t Scaled(std::int16_t v, float F) { return Trunc(static_cast<double>(v) * F); }

// trunc((w x F) x (v / 255)): the working channel w, weighted by F and v/255.
std::int64_t WorkingShare(std::int16_t w, float F, std::int16_t v) {
  return Trunc((static_cast<double>(w) * F) * (v / 255.0));
}

RGB ScreenColour(const LevelCall& c) { return c.m.canvas.ReadPixel(c.ctx.ReadBuffer, c.x, c.y); }

enum class Op { Add, Sub, Mul, Min, Max };

std::int64_t Combine(Op op, std::int64_t a, std::int64_t b) {
  switch (op) {
    case Op::Add:
      return a + b;
    case Op::Sub:
      return a - b;
    case Op::Mul:
      return a * b;
    case Op::Min:
      return a < b ? a : b;
    case Op::Max:
      return a > b ? a : b;
  }
  return a;
}

// "sRGB Add/Sub/Mul/Min/Max": screen channel op trunc(Vi x F); Clamp3.
void ScreenWithAmount(LevelCall& c, Op op) {
  const Values v = LevelValues(c);
  const RGB s = ScreenColour(c);
  c.r = ClampChannel(Combine(op, s.r, Scaled(v.v1, c.FuncResult)));
  c.g = ClampChannel(Combine(op, s.g, Scaled(v.v2, c.FuncResult)));
  c.b = ClampChannel(Combine(op, s.b, Scaled(v.v3, c.FuncResult)));
}

// "wRGB Add/Sub/Mul/Min/Max": working channel and alpha op trunc(Vi x F); Clamp4.
void WorkingWithAmount(LevelCall& c, Op op) {
  const Values v = LevelValues(c);
  const float F = c.FuncResult;
  c.r = ClampChannel(Combine(op, c.r, Scaled(v.v1, F)));
  c.g = ClampChannel(Combine(op, c.g, Scaled(v.v2, F)));
  c.b = ClampChannel(Combine(op, c.b, Scaled(v.v3, F)));
  c.alpha = ClampChannel(Combine(op, c.alpha, Scaled(v.v4, F)));
}

// "sRGB wRGB Add/Sub/Mul/Min/Max": screen channel op the working share; Clamp3.
void ScreenWithWorking(LevelCall& c, Op op) {
  const Values v = LevelValues(c);
  const RGB s = ScreenColour(c);
  const float F = c.FuncResult;
  c.r = ClampChannel(Combine(op, s.r, WorkingShare(c.r, F, v.v1)));
  c.g = ClampChannel(Combine(op, s.g, WorkingShare(c.g, F, v.v2)));
  c.b = ClampChannel(Combine(op, s.b, WorkingShare(c.b, F, v.v3)));
}

// dividend div d, or the working value w when d is 0; then clamped to 0..255.
std::int16_t DivideOrKeep(std::int64_t dividend, std::int64_t d, std::int16_t w) {
  return ClampChannel(d != 0 ? dividend / d : w);
}

// "sRGB Div": screen channel div trunc(Vi x F).
void ScreenDivAmount(LevelCall& c) {
  const Values v = LevelValues(c);
  const RGB s = ScreenColour(c);
  const float F = c.FuncResult;
  c.r = DivideOrKeep(s.r, Scaled(v.v1, F), c.r);
  c.g = DivideOrKeep(s.g, Scaled(v.v2, F), c.g);
  c.b = DivideOrKeep(s.b, Scaled(v.v3, F), c.b);
}

// "wRGB Div": working channel and alpha div trunc(Vi x F).
void WorkingDivAmount(LevelCall& c) {
  const Values v = LevelValues(c);
  const float F = c.FuncResult;
  c.r = DivideOrKeep(c.r, Scaled(v.v1, F), c.r);
  c.g = DivideOrKeep(c.g, Scaled(v.v2, F), c.g);
  c.b = DivideOrKeep(c.b, Scaled(v.v3, F), c.b);
  c.alpha = DivideOrKeep(c.alpha, Scaled(v.v4, F), c.alpha);
}

// "sRGB wRGB Div": screen channel div the working share. The divisor is formed
// like the siblings' operand, trunc((w x F) x (Vi / 255)); a literal
// (w x F) x (Vi x 255) would make the result 0 for nearly every input.
void ScreenDivWorking(LevelCall& c) {
  const Values v = LevelValues(c);
  const RGB s = ScreenColour(c);
  const float F = c.FuncResult;
  c.r = DivideOrKeep(s.r, WorkingShare(c.r, F, v.v1), c.r);
  c.g = DivideOrKeep(s.g, WorkingShare(c.g, F, v.v2), c.g);
  c.b = DivideOrKeep(s.b, WorkingShare(c.b, F, v.v3), c.b);
}

// Moves the pixel to (nx, ny) with the plot type V3 and consumes it.
void Reposition(LevelCall& c, std::int64_t nx, std::int64_t ny) {
  const int plotType = LevelValues(c).v3 & 0xFF;
  ReplotWorkingPixel(c.m, c.x, c.y, Wrap16(nx), Wrap16(ny), c.r, c.g, c.b, c.alpha, c.level, plotType, c.FuncResult);
  c.Consumed = true;
}

// "New XY", "XY Add/Sub/Mul/Min/Max". The first four use the X part for x and
// the Y part for y; "XY Min" and "XY Max" use F for both axes.
void PositionOp(LevelCall& c, Op op) {
  const Values v = LevelValues(c);
  const bool parts = op != Op::Min && op != Op::Max;
  const float fx = parts ? c.ResultX : c.FuncResult;
  const float fy = parts ? c.ResultY : c.FuncResult;
  Reposition(c, Combine(op, c.x, Scaled(v.v1, fx)), Combine(op, c.y, Scaled(v.v2, fy)));
}

// "XY Div": a zero divisor keeps that coordinate.
void PositionDiv(LevelCall& c) {
  const Values v = LevelValues(c);
  const std::int64_t d = Scaled(v.v1, c.ResultX), e = Scaled(v.v2, c.ResultY);
  Reposition(c, d != 0 ? c.x / d : c.x, e != 0 ? c.y / e : c.y);
}

// The colour array entry round(|F| x V1) mod 200. A negative V1 gives a
// negative remainder; it is taken modulo 200 into 0..199, so -1 selects 199.
Colour IndexedColour(const LevelCall& c) {
  const std::int32_t k = Round(std::fabs(static_cast<double>(c.FuncResult)) * LevelValues(c).v1);
  int i = k % kColorArraySize;
  if (i < 0) i += kColorArraySize;
  return c.ctx.Colors ? c.ctx.Colors->ColorArray[i] : 0;
}

int Red(Colour c) { return c & 0xFF; }
int Green(Colour c) { return (c >> 8) & 0xFF; }
int Blue(Colour c) { return (c >> 16) & 0xFF; }

void SetColour(LevelCall& c, const Rgb16& v) {
  c.r = v.r;
  c.g = v.g;
  c.b = v.b;
}

// "Index RGB": the indexed colour; alpha unchanged.
void IndexColour(LevelCall& c) {
  const Colour k = IndexedColour(c);
  SetColour(
      c, {static_cast<std::int16_t>(Red(k)), static_cast<std::int16_t>(Green(k)), static_cast<std::int16_t>(Blue(k))});
}

// "wRGB Index Mix" (from the working colour) and "sRGB Index Mix" (from the
// screen colour): mixed toward the indexed colour by t = V2 / 1000.
void IndexMix(LevelCall& c, bool fromScreen) {
  const Colour k = IndexedColour(c);
  const double t = LevelValues(c).v2 / 1000.0;
  if (fromScreen) {
    const RGB s = ScreenColour(c);
    SetColour(c, BlendColor(s.r, s.g, s.b, t, Red(k), Green(k), Blue(k)));
  } else {
    SetColour(c, BlendColor(c.r, c.g, c.b, t, Red(k), Green(k), Blue(k)));
  }
}

// "New RGB": trunc(Vi x F) for each channel and alpha; Clamp4.
void NewColour(LevelCall& c) {
  const Values v = LevelValues(c);
  const float F = c.FuncResult;
  c.r = ClampChannel(Scaled(v.v1, F));
  c.g = ClampChannel(Scaled(v.v2, F));
  c.b = ClampChannel(Scaled(v.v3, F));
  c.alpha = ClampChannel(Scaled(v.v4, F));
}

// "sRGB wRGB Mix": working and screen colour mixed by F, F first flipped to
// 1 - F when V1 = 1 (the flipped F is what the next level receives).
void MixWithScreen(LevelCall& c) {
  if (LevelValues(c).v1 == 1) c.FuncResult = static_cast<float>(1.0 - c.FuncResult);
  const RGB s = ScreenColour(c);
  SetColour(c, BlendColor(c.r, c.g, c.b, c.FuncResult, s.r, s.g, s.b));
}

bool ResultInRange(float F, std::int16_t lo, std::int16_t hi) {
  const double f1000 = static_cast<double>(F) * 1000.0;
  return lo <= f1000 && f1000 <= hi;
}

// "Goto": within the range, save the pixel and ask for the loop back to V3,
// which PlotWorkingPixel runs; the pixel goes on normally once the shared
// count has passed V4. Outside the range the loop back ends.
void Goto(LevelCall& c) {
  const Values v = LevelValues(c);
  PixelFlowState& flow = c.m.Draw.flow;
  if (ResultInRange(c.FuncResult, v.v1, v.v2)) {
    flow.GotoActive = true;
    flow.GotoLevel = v.v3;
    flow.GotoLimit = v.v4;
    flow.GotoPixel = {c.x, c.y, c.r, c.g, c.b, c.alpha, c.PrevResult};
    if (flow.GotoCount > v.v4) {
      flow.GotoActive = false;
      flow.GotoLevel = 0;
    } else {
      c.Consumed = true;
    }
  } else {
    flow.GotoActive = false;
    flow.GotoLevel = 0;
  }
}

void PinPosition(LevelCall& c) {
  PixelFlowState& flow = c.m.Draw.flow;
  flow.PinnedX = c.x;
  flow.PinnedY = c.y;
  flow.PinXY = true;
}

void PinColour(LevelCall& c) {
  PixelFlowState& flow = c.m.Draw.flow;
  flow.PinnedR = c.r;
  flow.PinnedG = c.g;
  flow.PinnedB = c.b;
  flow.PinnedAlpha = c.alpha;
  flow.PinRGB = true;
}

// "wRGB Ramp": (w + trunc(Vi x F)) mod 255 for each channel and alpha, no
// clamp: the colour wraps, and a negative remainder stays negative.
void Ramp(LevelCall& c) {
  const Values v = LevelValues(c);
  const float F = c.FuncResult;
  auto ramp = [F](std::int16_t w, std::int16_t vi) { return static_cast<std::int16_t>((w + Scaled(vi, F)) % 255); };
  c.r = ramp(c.r, v.v1);
  c.g = ramp(c.g, v.v2);
  c.b = ramp(c.b, v.v3);
  c.alpha = ramp(c.alpha, v.v4);
}

}  // namespace

void ApplyDestination(LevelCall& c) {
  switch (c.ctx.LevelObjectType[c.i]) {
    case 1:
      return NewColour(c);
    case 2:  // "New XY"
      return Reposition(c, Scaled(LevelValues(c).v1, c.ResultX), Scaled(LevelValues(c).v2, c.ResultY));
    case 3:
      return IndexColour(c);
    case 4:
      return ScreenWithAmount(c, Op::Add);
    case 5:
      return WorkingWithAmount(c, Op::Add);
    case 6:
      return PositionOp(c, Op::Add);
    case 7:
      return ScreenWithWorking(c, Op::Add);
    case 8:
      return ScreenWithAmount(c, Op::Sub);
    case 9:
      return WorkingWithAmount(c, Op::Sub);
    case 10:
      return PositionOp(c, Op::Sub);
    case 11:
      return ScreenWithWorking(c, Op::Sub);
    case 12:
      return ScreenWithAmount(c, Op::Mul);
    case 13:
      return WorkingWithAmount(c, Op::Mul);
    case 14:
      return PositionOp(c, Op::Mul);
    case 15:
      return ScreenWithWorking(c, Op::Mul);
    case 16:
      return ScreenDivAmount(c);
    case 17:
      return WorkingDivAmount(c);
    case 18:
      return PositionDiv(c);
    case 19:
      return ScreenDivWorking(c);
    case 20:
      return ScreenWithAmount(c, Op::Min);
    case 21:
      return WorkingWithAmount(c, Op::Min);
    case 22:
      return PositionOp(c, Op::Min);
    case 23:
      return ScreenWithWorking(c, Op::Min);
    case 24:
      return ScreenWithAmount(c, Op::Max);
    case 25:
      return WorkingWithAmount(c, Op::Max);
    case 26:
      return PositionOp(c, Op::Max);
    case 27:
      return ScreenWithWorking(c, Op::Max);
    case 28:
      return MixWithScreen(c);
    case 29:  // "wFilter": the pixel is dropped when F x 1000 lies in V1..V2
      if (ResultInRange(c.FuncResult, LevelValues(c).v1, LevelValues(c).v2)) c.Consumed = true;
      return;
    case 30:
      return Goto(c);
    case 31:
      return PinPosition(c);
    case 32:
      return PinColour(c);
    case 33:
      return IndexMix(c, false);
    case 34:
      return IndexMix(c, true);
    case 35:
      return Ramp(c);
    default:  // "None" (0) and kinds outside the table
      return;
  }
}

}  // namespace vm
