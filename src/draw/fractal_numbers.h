#pragma once
// The arithmetic of the fractal draw types: the quadratic map of "Time
// Escape Fractal" (32-bit floats throughout), the complex iteration of
// "Mandelbrot" and "Julia Set", their views, and the Julia constant.

#include <cstdint>
#include <string>
#include <string_view>

#include "draw/draw_types.h"

namespace vm {

class RandomGenerator;

constexpr int kMaxMapCount = 200;
constexpr int kMaxComplexCount = 255;

// x' = c0 + c1 x + c2 x^2 + c3 x y + c4 y + c5 y^2,
// y' = c6 + c7 x + c8 x^2 + c9 x y + c10 y + c11 y^2.
struct QuadraticMap {
  float c[12];

  void Step(float& x, float& y) const {
    const float nx = c[0] + c[1] * x + c[2] * (x * x) + c[3] * x * y + c[4] * y + c[5] * (y * y);
    const float ny = c[6] + c[7] * x + c[8] * (x * x) + c[9] * x * y + c[10] * y + c[11] * (y * y);
    x = nx;
    y = ny;
  }

  // Steps from (x, y) while fewer than 200 and x^2 + y^2 < 100000.
  int EscapeCount(float x, float y) const {
    int n = 0;
    while (n < kMaxMapCount && x * x + y * y < 100000.0f) {
      Step(x, y);
      ++n;
    }
    return n;
  }

  // Twelve letters, case ignored: c_i = (code - 65 - 12) / 10, so "A" is -1.2,
  // "M" 0.0, "Y" 1.2 and "Z" 1.3.
  static QuadraticMap FromCode(std::string_view code);

  // Draws sets of coefficients (Random(25) - 12) / 10 until one's orbit from
  // (0, 0) leaves the radius sqrt(100000) after more than 10 and fewer than
  // 1000 steps. Unbounded: with any seed such a set turns up soon.
  static QuadraticMap Search(RandomGenerator& rng);
};

// z := z^2 + c from (zx, zy) while fewer than 255 and the squares of the
// previous iterate sum below 4, so the escaping iterate is counted too.
inline int EscapeCount(double zx, double zy, double cr, double ci) {
  double sx = 0.0, sy = 0.0;
  int n = 0;
  while (n < kMaxComplexCount && sx + sy < 4.0) {
    sx = zx * zx;
    sy = zy * zy;
    const double nzy = zx * zy * 2.0 + ci;
    zx = sx - sy + cr;
    zy = nzy;
    ++n;
  }
  return n;
}

// The view of "Mandelbrot" (centre offset -2.25) and "Julia Set" (-1.5):
// span = 3 x 0.75^(S3 + 1); left = S1 x 0.00009375 + offset - span / 2,
// top = S2 x 0.00009375 - 1.5 - span / 2; dx = span / w, dy = span / h, a
// width or height of 0 being the division by zero error.
struct ComplexView {
  int w = 0, h = 0;
  double left = 0, top = 0, dx = 0, dy = 0;
};
ComplexView ComplexViewOf(const DrawCall& c, double centreOffset);

// The first two blank-separated words of the text as real numbers; a missing
// word is RandomReal + RandomReal - RandomReal - RandomReal (four draws in
// that order, real part first). A word that is not a number is the
// conversion error.
struct JuliaConstant {
  double cr = 0.0, ci = 0.0;
};
JuliaConstant ReadJuliaConstant(std::string_view text, RandomGenerator& rng);

// A decimal real: optional sign, digits with an optional point, an optional
// exponent. Anything else, or a value beyond the double range, is the
// conversion error "'<word>' is not a valid floating point value".
double ParseReal(std::string_view word);

}  // namespace vm
