/*
 * Pins down the arithmetic that the effects share: rounding and wrapping, remainders and powers,
 * colour blending, centre points, number lists and float formatting. The expected values include
 * results that differ from the usual maths functions, and effects that compare exact floats or
 * colours depend on them. Each test stands alone and needs no drawing module.
 */
#include "effects/numeric_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "state/draw_context.h"
#include "model/errors.h"

namespace vm {
namespace {

TEST(NumericHelpers, FloatMinMaxAndClamp) {
  EXPECT_EQ(FMin(2.0f, 1.0f), 1.0f);
  EXPECT_EQ(FMax(1.0f, 2.0f), 2.0f);
  EXPECT_EQ(FClamp(-1.0f, 0.0f, 1.0f), 0.0f);
  EXPECT_EQ(FClamp(1.5f, 0.0f, 1.0f), 1.0f);
  EXPECT_EQ(FClamp(0.5f, 0.0f, 1.0f), 0.5f);
  EXPECT_EQ(Lerp(10.0f, 20.0f, 0.25f), 12.5f);
}

TEST(NumericHelpers, BlendColorKeepsTheLowEightBits) {
  // The weight 0.5 gives 50 and 200. Blue stays 300, and its low eight bits are 44; in the same
  // way -10 becomes 246 instead of being limited to 0.
  const Rgb16 c = BlendColor(0, 100, 300, 0.5, 100, 300, 300);
  EXPECT_EQ(c.r, 50);
  EXPECT_EQ(c.g, 200);
  EXPECT_EQ(c.b, 300 & 0xFF);
  EXPECT_EQ(BlendColor(-10, 0, 0, 0.0, 0, 0, 0).r, 246);
}

TEST(NumericHelpers, FloorAndCeil) {
  EXPECT_EQ(Floor(-0.5), -1);
  EXPECT_EQ(Ceil(-0.5), 0);
  EXPECT_EQ(Floor(2.0), 2);
  EXPECT_EQ(Ceil(2.0), 2);
  EXPECT_EQ(Ceil(2.1), 3);
  EXPECT_EQ(Floor(32768.5), -32768);  // 16-bit
}

TEST(NumericHelpers, FloatMod) {
  // The remainder takes the sign of the value, and the divisor is added once if it is negative:
  // -0.2 + 0.3 = 0.1. With the divisor -3, the remainder -1 of -7 becomes -4, so the result can
  // stay negative.
  EXPECT_NEAR(FloatMod(1.0, 0.3), 0.1, 1e-12);
  EXPECT_NEAR(FloatMod(-0.2, 0.3), 0.1, 1e-12);
  EXPECT_NEAR(FloatMod(7.0, -3.0), 1.0, 1e-12);  // rem 1 is not negative
  EXPECT_NEAR(FloatMod(-7.0, -3.0), -4.0, 1e-12);
  EXPECT_EQ(FloatMod(0.7, 0.0), 0.7);  // a zero divisor leaves the value
}

TEST(NumericHelpers, IntPowerRoundsTheExponentUp) {
  EXPECT_EQ(IntPower(2.0, 1.0), 2.0);
  // A negative exponent yields the base itself, not 1/8.
  EXPECT_EQ(IntPower(2.0, -3.0), 2.0);
  EXPECT_EQ(IntPower(2.0, 3.0), 8.0);
  EXPECT_EQ(IntPower(2.0, 2.5), 8.0);
}

TEST(NumericHelpers, Distances) {
  EXPECT_EQ(Distance(0, 0, 3, 4), 5.0f);
  EXPECT_EQ(AxisDistance(5, 5, 0, 3, 9, 9), 2);
  // 250 + 10 = 260 wraps to 4 at the size 256.
  EXPECT_EQ(WrapIndex(250, 10, 256), 4);
  EXPECT_EQ(WrapIndex(-1, 0, 64), 63);
}

TEST(NumericHelpers, CenterPoints) {
  TDrawContext ctx;
  ctx.FactoryX = 7;
  ctx.FactoryY = 8;
  ctx.PointX1 = 10;
  ctx.PointY1 = 2;
  ctx.PointX2 = 3;
  ctx.PointY2 = 9;
  struct Case {
    int choice, x, y;
  };
  // Choices 1 to 4 are the corners, with the last pixel at size - 1. Choice 8 is the midpoint of
  // the two points with the half dropped: 13 / 2 = 6 and 11 / 2 = 5. Unknown numbers fall back to
  // the centre.
  const Case cases[] = {{0, 50, 25}, {1, 0, 0}, {2, 99, 0},  {3, 0, 49},   {4, 99, 49},
                        {5, 7, 8},   {8, 6, 5}, {9, 50, 25}, {-1, 50, 25}, {1000, 50, 25}};
  for (const Case& k : cases) {
    const Point16 p = CenterPoint(ctx, 100, 50, k.choice);
    EXPECT_EQ(p.x, k.x) << "choice " << k.choice;
    EXPECT_EQ(p.y, k.y) << "choice " << k.choice;
  }
}

TEST(NumericHelpers, ParseNumberList) {
  EXPECT_EQ(ParseNumberList("  12  -3 +4", 1).value, 12);
  EXPECT_EQ(ParseNumberList("  12  -3 +4", 2).value, -3);
  EXPECT_EQ(ParseNumberList("  12  -3 +4", 3).value, 4);
  EXPECT_FALSE(ParseNumberList("  12  -3 +4", 4).found);
  EXPECT_FALSE(ParseNumberList("   ", 1).found);
  EXPECT_EQ(ParseNumberList("-2147483648 2147483647", 1).value, INT32_MIN);
  EXPECT_EQ(ParseNumberList("-2147483648 2147483647", 2).value, INT32_MAX);
  // Only the blank separates: a tab is part of the token.
  for (const char* bad : {"1x", "2147483648", "-", "+", "1\t2", "99999999999999999999", "1-2"}) {
    // Caught by hand because both the kind and the text of the error are checked; getting past the
    // call is itself a failure.
    try {
      ParseNumberList(bad, 1);
      ADD_FAILURE() << bad;
    } catch (const FactoryError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Conversion);
      EXPECT_EQ(std::string(e.what()), "'" + std::string(bad) + "' is not a valid integer value");
    }
  }
  EXPECT_FALSE(ParseNumberList("1x", 2).found);  // only the token asked for is converted
}

TEST(NumericHelpers, FormatFloatGeneral) {
  // Fifteen significant digits are shown, enough to reveal the float error of 0.4f. A number that
  // needs sixteen digits before the point, such as 1e15, switches to the exponent form.
  EXPECT_EQ(FormatFloatGeneral(0.4f), "0.400000005960464");
  EXPECT_EQ(FormatFloatGeneral(0.0), "0");
  EXPECT_EQ(FormatFloatGeneral(-3.0), "-3");
  EXPECT_EQ(FormatFloatGeneral(0.5), "0.5");
  EXPECT_EQ(FormatFloatGeneral(1e-10), "1E-10");
  EXPECT_EQ(FormatFloatGeneral(0.00001), "0.00001");
  EXPECT_EQ(FormatFloatGeneral(123456789012345.0), "123456789012345");
  EXPECT_EQ(FormatFloatGeneral(1e15), "1E15");
  EXPECT_EQ(FormatFloatGeneral(-1.5e20), "-1.5E20");
}

TEST(NumericHelpers, Clamps) {
  std::int16_t r = 300, g = -1, b = 7, a = 256;
  Clamp4(r, g, b, a);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 7);
  EXPECT_EQ(a, 255);
}

}  // namespace
}  // namespace vm
