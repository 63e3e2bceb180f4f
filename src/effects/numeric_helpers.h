#pragma once
// Helpers shared by the effects and draw types. Integer helpers work on 16-bit
// values; the float ones on 32-bit floats unless noted. Each comment is the
// formula.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/numbers.h"

namespace vm {

struct TDrawContext;

constexpr float kDegToRad = 0.01745329f;  // 8 digits: the effects' angles are defined with it

inline std::int16_t Min(std::int16_t a, std::int16_t b) { return a < b ? a : b; }
inline std::int16_t Max(std::int16_t a, std::int16_t b) { return a > b ? a : b; }
// b when a >= b, else a.
inline float FMin(float a, float b) { return a >= b ? b : a; }
// a when a > b, else b.
inline float FMax(float a, float b) { return a > b ? a : b; }
// lo when v < lo, hi when v > hi, else v.
inline float FClamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
// (1 - t) * a + t * b, formed in double precision.
inline float Lerp(float a, float b, float t) { return static_cast<float>((1.0 - t) * a + static_cast<double>(t) * b); }

// v limited to 0..255.
inline std::int16_t ClampChannel(std::int64_t v) { return static_cast<std::int16_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }
// Limits r, g, b (Clamp3) and also alpha (Clamp4) to 0..255.
inline void Clamp3(std::int16_t& r, std::int16_t& g, std::int16_t& b) {
  r = ClampChannel(r);
  g = ClampChannel(g);
  b = ClampChannel(b);
}
inline void Clamp4(std::int16_t& r, std::int16_t& g, std::int16_t& b, std::int16_t& alpha) {
  Clamp3(r, g, b);
  alpha = ClampChannel(alpha);
}

struct Rgb16 {
  std::int16_t r = 0, g = 0, b = 0;
};
// Each channel: the low 8 bits of trunc((1 - t) * c1 + t * c2), in double precision.
inline Rgb16 BlendColor(int r1, int g1, int b1, double t, int r2, int g2, int b2) {
  auto ch = [t](int c1, int c2) { return static_cast<std::int16_t>(Trunc((1.0 - t) * c1 + t * c2) & 0xFF); };
  return {ch(r1, r2), ch(g1, g2), ch(b1, b2)};
}

// The whole number next below (Floor) or above (Ceil) v, v itself when whole, as 16-bit.
inline std::int16_t Floor(double v) { return Wrap16(Trunc(std::floor(v))); }
inline std::int16_t Ceil(double v) { return Wrap16(Trunc(std::ceil(v))); }

// q := trunc(a / d); rem := a - q * d; if rem < 0 then rem := rem + d.
// A zero divisor leaves a unchanged.
inline double FloatMod(double a, double d) {
  if (d == 0) return a;
  const double q = std::trunc(a / d);
  double rem = a - q * d;
  if (rem < 0) rem += d;
  return rem;
}

// v multiplied by itself until the exponent count reaches n: v for n <= 1,
// v^k for the smallest whole k >= n otherwise.
inline double IntPower(double v, double n) {
  double result = v;
  for (double k = 1; k < n; k += 1) result *= v;
  return result;
}

// sqrt((x1 - x2)^2 + (y1 - y2)^2) of floats, formed in double precision.
inline float Distance(float x1, float y1, float x2, float y2) {
  const double dx = static_cast<double>(x1) - x2, dy = static_cast<double>(y1) - y2;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

// The least of |x - x1|, |y - y1|, |x - x2|, |y - y2|.
inline int AxisDistance(int x, int y, int x1, int y1, int x2, int y2) {
  int d = std::abs(x - x1);
  d = std::min(d, std::abs(y - y1));
  d = std::min(d, std::abs(x - x2));
  return std::min(d, std::abs(y - y2));
}

// (a + b) and (n - 1), for n a power of two.
inline int WrapIndex(int a, int b, int n) { return (a + b) & (n - 1); }

struct Point16 {
  std::int16_t x = 0, y = 0;
};

// The nine centre choices of the captions; a choice outside 0..8 is the
// canvas centre (the parameter boxes do not restrict it).
Point16 CenterPoint(const TDrawContext& ctx, int canvasWidth, int canvasHeight, int choice);

// The n-th (from 1) blank-separated integer of a P6 list. found is false when
// there are fewer than n tokens; a token that is not a decimal integer raises
// the conversion error.
struct NumberListItem {
  bool found = false;
  std::int32_t value = 0;
};
NumberListItem ParseNumberList(std::string_view text, int n);

// A float in the run-time library's general format with up to 15 significant
// digits, as the trace lines print function results ("0.400000005960464",
// "1E-10", "-3").
std::string FormatFloatGeneral(double v);

}  // namespace vm
