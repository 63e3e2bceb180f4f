// The function result modifiers, and the step that runs a level's modifier
// and destination. Float expressions are formed in double precision in the
// order written and stored back into the 32-bit result.

#include <cmath>

#include "effects/modifiers_destinations.h"
#include "effects/numeric_helpers.h"

namespace vm {

float ModifyResult(int modType, float F, float m, float P) {
  const double f = F;
  switch (modType) {
    case 1:  // "Invert": the distance to the next whole number away from zero; 0 becomes 1
      if (F > 0) return static_cast<float>(std::ceil(f) - f);
      if (F < 0) return static_cast<float>(std::floor(f) - f);
      return 1.0f;
    case 2:  // "Absolute"
      return std::fabs(F);
    case 3:  // "Negate"
      return -F;
    case 4:  // "Add"
      return static_cast<float>(f + m);
    case 5:  // "Subtract"
      return static_cast<float>(f - m);
    case 6:  // "Multiple"
      return static_cast<float>(f * m);
    case 7:  // "Divide": a zero amount leaves F
      return m == 0 ? F : static_cast<float>(f / m);
    case 8:  // "Modulus": FloatMod leaves F for a zero amount
      return static_cast<float>(FloatMod(f, m));
    case 9:  // "Mix"
      return static_cast<float>(0.5 * f + 0.5 * m);
    case 10:  // "Use Previous Result"
      return P;
    case 11:  // "Add Previous"
      return static_cast<float>(f + P);
    case 12:  // "Sub Previous"
      return static_cast<float>(f - P);
    case 13:  // "Mul Previous"
      return static_cast<float>(f * P);
    case 14:  // "Div Previous": a zero previous result leaves F
      return P == 0 ? F : static_cast<float>(f / P);
    case 15:  // "Mod Previous"
      return static_cast<float>(FloatMod(f, P));
    case 16:  // "Mix Previous"
      return static_cast<float>((1.0 - m) * f + static_cast<double>(m) * P);
    default:  // "None" (0) and kinds outside the table
      return F;
  }
}

bool ApplyModifierAndDestination(LevelCall& c) {
  if (c.TwoPartResult) c.FuncResult = c.ResultX + c.ResultY;
  // "None", the most common modifier by far, leaves F: no call for it.
  if (const int modType = c.ctx.LevelModType[c.i]; modType != 0)
    c.FuncResult = ModifyResult(modType, c.FuncResult, c.ctx.LevelModValue[c.i], c.PrevResult);
  if (!c.TwoPartResult) c.ResultX = c.ResultY = c.FuncResult;
  ApplyDestination(c);
  return c.Consumed;
}

}  // namespace vm
