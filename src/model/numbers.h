#pragma once
// The deliberate arithmetic every stored module depends on. Settings, positions and
// colours are signed 16-bit values that wrap; division truncates toward zero
// and the remainder takes the sign of the dividend; rounding sends halves to
// the even neighbour. Work is done in int32_t and wrapped explicitly, because
// signed overflow in C++ is undefined.

#include <bit>
#include <cmath>
#include <cstdint>

#include "model/errors.h"

namespace vm {

static_assert(std::endian::native == std::endian::little, "records are stored little-endian");

// Reduces any integer to the signed 16-bit value with the same low 16 bits.
constexpr std::int16_t Wrap16(std::int64_t v) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(v) & 0xFFFFu));
}

// Reduces any integer to the signed 32-bit value with the same low 32 bits.
constexpr std::int32_t Wrap32(std::int64_t v) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v) & 0xFFFFFFFFu));
}

// |v| of a 16-bit value (v is first reduced to 16 bits): |-32768| stays
// -32768, as the 16-bit negation does.
constexpr std::int16_t Abs16(std::int32_t v) {
  const std::int16_t w = Wrap16(v);
  return Wrap16(w < 0 ? -static_cast<std::int32_t>(w) : w);
}

// Truncating integer division (toward zero); a zero divisor throws.
constexpr std::int32_t Div(std::int32_t a, std::int32_t b) {
  if (b == 0) throw FactoryError(ErrorKind::DivideByZero);
  return static_cast<std::int32_t>(static_cast<std::int64_t>(a) / b);
}

// Division rounding down, for a positive divisor: the screen pixel -1 at a
// zoom of 3 lies in module pixel -1, not 0.
constexpr int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Remainder with the sign of the dividend; a zero divisor throws.
constexpr std::int32_t Mod(std::int32_t a, std::int32_t b) {
  if (b == 0) throw FactoryError(ErrorKind::DivideByZero);
  return static_cast<std::int32_t>(static_cast<std::int64_t>(a) % b);
}

// The plain forms of Round and Trunc below: the library's whole number, then
// the range check. They are the reference the quick forms are tested against,
// and kept out of line so that the quick forms' callers need no frame for them.
[[gnu::noinline]] inline std::int32_t PlainRound(double v) {
  const double r = std::nearbyint(v);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw FactoryError(ErrorKind::InvalidFloat);
  return static_cast<std::int32_t>(r);
}

[[gnu::noinline]] inline std::int32_t PlainTrunc(double v) {
  const double t = std::trunc(v);
  if (!(t >= -2147483648.0 && t <= 2147483647.0)) throw FactoryError(ErrorKind::InvalidFloat);
  return static_cast<std::int32_t>(t);
}

// Round half to even. A result outside the 32-bit range is the conversion
// error. The processor's own conversion rounds half to even in the default
// rounding mode (the program never changes it) and gives INT32_MIN for
// anything it cannot convert, so only that answer needs the plain form: one
// instruction for every colour index and palette step of the pixel pipeline,
// where the plain form is a library call and a chain of compares. The
// instruction is written out because the compiler, folding a conversion of a
// constant out of range, would not give INT32_MIN.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__SSE2__)
#define VISTAMILL_X86_CONVERSIONS 1
#endif

inline std::int32_t Round(double v) {
#if VISTAMILL_X86_CONVERSIONS
  std::int32_t r;
  asm("cvtsd2si %1, %0" : "=r"(r) : "xm"(v));
  if (r != INT32_MIN) [[likely]]
    return r;
#endif
  return PlainRound(v);
}

// Cut toward zero, with the same range check (and the same shortcut).
inline std::int32_t Trunc(double v) {
#if VISTAMILL_X86_CONVERSIONS
  std::int32_t t;
  asm("cvttsd2si %1, %0" : "=r"(t) : "xm"(v));
  if (t != INT32_MIN) [[likely]]
    return t;
#endif
  return PlainTrunc(v);
}

}  // namespace vm
