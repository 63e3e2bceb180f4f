/*
 * Turns effect parameters into values and values into text. Centre choices become canvas points
 * through the draw context, and number lists are scanned token by token, with the chosen token
 * handed to a strict integer conversion that throws on bad input. Floats are printed by rounding
 * once to 15 significant digits and then placing the decimal point by hand. The functions keep no
 * state between calls.
 */
#include "effects/numeric_helpers.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "state/draw_context.h"

namespace vm {

Point16 CenterPoint(const TDrawContext& ctx, int w, int h, int choice) {
  auto p = [](int x, int y) { return Point16{Wrap16(x), Wrap16(y)}; };
  switch (choice) {
    case 1:
      return p(0, 0);
    case 2:
      return p(w - 1, 0);
    case 3:
      return p(0, h - 1);
    case 4:
      return p(w - 1, h - 1);
    case 5:
      return p(ctx.FactoryX, ctx.FactoryY);
    case 6:
      return p(ctx.ControlPoint1 ? ctx.ControlPoint1->DrawX : 0, ctx.ControlPoint1 ? ctx.ControlPoint1->DrawY : 0);
    case 7:
      return p(ctx.ControlPoint2 ? ctx.ControlPoint2->DrawX : 0, ctx.ControlPoint2 ? ctx.ControlPoint2->DrawY : 0);
    case 8: {
      const int x1 = ctx.PointX1, x2 = ctx.PointX2, y1 = ctx.PointY1, y2 = ctx.PointY2;
      // Halving the distance from the smaller coordinate rounds toward it for negative values too:
      // -3 and 0 give -3 + 3 / 2 = -2, where (-3 + 0) / 2 would give -1.
      return p(std::min(x1, x2) + (std::max(x1, x2) - std::min(x1, x2)) / 2,
               std::min(y1, y2) + (std::max(y1, y2) - std::min(y1, y2)) / 2);
    }
    default:
      return p(w / 2, h / 2);
  }
}

namespace {

// The run-time library's StrToInt on one token: an optional sign and decimal
// digits within the 32-bit range; anything else is the conversion error.
std::int32_t TokenToInt(std::string_view token) {
  std::size_t k = 0;
  const bool negative = !token.empty() && token[0] == '-';
  if (!token.empty() && (token[0] == '-' || token[0] == '+')) k = 1;
  std::int64_t v = 0;
  // An empty token or a lone sign has no digit left at k and is invalid.
  bool valid = k < token.size();
  for (; valid && k < token.size(); ++k) {
    const char ch = token[k];
    // The bound is tested before the next digit is added, so v stays below 2147483648 * 10 + 10
    // and cannot overflow 64 bits. 2147483648 itself must pass here, as it is valid after a minus
    // sign; the range check below rejects it without one.
    valid = ch >= '0' && ch <= '9' && v <= 2147483648LL;
    v = v * 10 + (ch - '0');
  }
  if (negative) v = -v;
  if (!valid || v < INT32_MIN || v > INT32_MAX)
    throw FactoryError(ErrorKind::Conversion, "'" + std::string(token) + "' is not a valid integer value");
  return static_cast<std::int32_t>(v);
}

}  // namespace

// Tokens before the n-th are skipped unconverted, so "x 5" with n = 2 gives 5. Only a space
// separates; a tab stays in its token and fails the conversion.
NumberListItem ParseNumberList(std::string_view text, int n) {
  std::size_t pos = 0;
  for (int k = 1;; ++k) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos >= text.size()) return {};
    std::size_t end = pos;
    while (end < text.size() && text[end] != ' ') ++end;
    if (k == n) return {true, TokenToInt(text.substr(pos, end - pos))};
    pos = end;
  }
}

std::string FormatFloatGeneral(double v) {
  // Negative zero also compares equal to 0, so it prints without a sign.
  if (v == 0) return "0";
  if (std::isnan(v)) return "NAN";
  if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
  char buf[64];
  // Rounding happens before the exponent is read, so a carry is already in it: 9.9999999999999999
  // becomes 1.00000000000000e+01.
  std::snprintf(buf, sizeof buf, "%.14e", v);  // d.dddddddddddddde±XX: 15 significant digits
  std::string s(buf);
  const std::size_t ePos = s.find('e');
  const int exponent = std::atoi(s.c_str() + ePos + 1);
  std::string mantissa = s.substr(0, ePos);
  const bool negative = mantissa[0] == '-';
  if (negative) mantissa.erase(0, 1);
  std::string digits = mantissa.substr(0, 1) + mantissa.substr(2);  // 15 digits
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out;
  // With exponent -5, 0.00001 stays in fixed notation; 0.000001 becomes "1E-6" and 1e15 becomes
  // "1E15".
  if (exponent < -5 || exponent >= 15) {
    out = digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += "E" + std::to_string(exponent);
  } else if (exponent < 0) {
    // For 0.05 the exponent is -2 and digits is "5", so one zero goes between them.
    out = "0." + std::string(-exponent - 1, '0') + digits;
  } else {
    // The stripped zeros of a whole number are put back: 1200 has digits "12" and exponent 3, so
    // two are added.
    if (static_cast<int>(digits.size()) <= exponent + 1) {
      out = digits + std::string(exponent + 1 - digits.size(), '0');
    } else {
      out = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    }
  }
  return negative ? "-" + out : out;
}

}  // namespace vm
