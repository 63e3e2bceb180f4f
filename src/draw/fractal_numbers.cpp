#include "draw/fractal_numbers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "draw/draw_type_support.h"
#include "state/random.h"

namespace vm {
namespace {

std::size_t SkipDigits(std::string_view s, std::size_t i) {
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
  return i;
}

// Sign, digits with an optional point (at least one digit), optional exponent.
bool IsDecimalReal(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const std::size_t intStart = i;
  i = SkipDigits(s, i);
  std::size_t mantissaDigits = i - intStart;
  if (i < s.size() && s[i] == '.') {
    const std::size_t fracStart = ++i;
    i = SkipDigits(s, i);
    mantissaDigits += i - fracStart;
  }
  // "5." and ".5" pass, but "." and the empty word fail here.
  if (mantissaDigits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t expStart = i;
    i = SkipDigits(s, i);
    if (i == expStart) return false;
  }
  return i == s.size();
}

double RandomJuliaPart(RandomGenerator& rng) {
  // Separate declarators fix the order of the four draws; operands of one sum could be evaluated
  // in any order.
  const double a = rng.RandomReal(), b = rng.RandomReal(), c = rng.RandomReal(), d = rng.RandomReal();
  return a + b - c - d;
}

// The next blank-separated word from pos, or an empty view at the end.
std::string_view NextWord(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
  const std::size_t start = pos;
  while (pos < text.size() && text[pos] != ' ') ++pos;
  return text.substr(start, pos - start);
}

}  // namespace

// Reads twelve characters without checking the length, so the caller must ensure it.
QuadraticMap QuadraticMap::FromCode(std::string_view code) {
  QuadraticMap map{};
  for (int i = 0; i < 12; ++i) {
    const int letter = std::toupper(static_cast<unsigned char>(code[i]));
    map.c[i] = static_cast<float>((letter - 65 - 12) / 10.0);
  }
  return map;
}

QuadraticMap QuadraticMap::Search(RandomGenerator& rng) {
  QuadraticMap map{};
  float x = 0.0f, y = 0.0f;
  int n = 0;
  do {
    if (n == 0) {
      x = y = 0.0f;
      for (float& c : map.c) c = static_cast<float>((rng.Random(25) - 12) / 10.0);
    }
    map.Step(x, y);
    ++n;
    // A bounded orbit rejects its set. This must precede the radius test, so that an escape on
    // step 1000 itself also restarts.
    if (n == 1000) n = 0;
    if (x * x + y * y > 100000.0f) n = n <= 10 ? 0 : 1000;
  } while (n != 1000);
  return map;
}

ComplexView ComplexViewOf(const DrawCall& c, double centreOffset) {
  const DrawParams p = ReadDrawParams(c.ctx);
  ComplexView v;
  v.w = Abs16(c.x2 - c.x1);
  v.h = Abs16(c.y2 - c.y1);
  double span = 3.0;
  // Runs S3 + 1 times: S3 = 0 gives 2.25, S3 = 1 gives 1.6875, and a negative S3 leaves 3.0.
  for (int k = 0; k <= p.s3; ++k) span *= 0.75;
  // With S1 = 16000 the first term is 1.5, so an offset of -2.25 centres the view on -0.75.
  v.left = p.s1 * 0.00009375 + centreOffset - span / 2;
  v.top = p.s2 * 0.00009375 - 1.5 - span / 2;
  if (v.w == 0 || v.h == 0) throw FactoryError(ErrorKind::FloatDivideByZero);
  v.dx = span / v.w;
  v.dy = span / v.h;
  return v;
}

JuliaConstant ReadJuliaConstant(std::string_view text, RandomGenerator& rng) {
  std::size_t pos = 0;
  const std::string_view realWord = NextWord(text, pos);
  const std::string_view imaginaryWord = NextWord(text, pos);
  JuliaConstant k;
  // The real part is finished first, which keeps its draws ahead of the imaginary ones.
  k.cr = realWord.empty() ? RandomJuliaPart(rng) : ParseReal(realWord);
  k.ci = imaginaryWord.empty() ? RandomJuliaPart(rng) : ParseReal(imaginaryWord);
  return k;
}

double ParseReal(std::string_view word) {
  const auto invalid = [word] {
    return FactoryError(ErrorKind::Conversion, "'" + std::string(word) + "' is not a valid floating point value");
  };
  if (!IsDecimalReal(word)) throw invalid();
  // from_chars reads no leading plus; it ignores the locale, as a module's
  // numbers must read the same everywhere.
  const std::string_view digits = word.front() == '+' ? word.substr(1) : word;
  double value = 0.0;
#if defined(__cpp_lib_to_chars)
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) throw invalid();
#else
  // A standard library without floating-point from_chars (the WebAssembly
  // build's): strtod rounds as correctly, and its "C" locale is the only one
  // there. The word is already known to be plain decimal digits.
  const std::string text(digits);
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value)) throw invalid();
#endif
  return value;
}

}  // namespace vm
