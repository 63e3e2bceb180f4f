/*
 * Checks the effects that compute a number for a pixel and leave the pixel itself unchanged.
 * SetKind chooses an effect with its parameters, then F runs it at a position and gives the
 * result, which is compared exactly as a float. DrawCount, the control points and the highlight
 * colour are state outside the call, so a test sets them before the call that reads them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "effects/level_call_fixture.h"

namespace vm {
namespace {

struct PointCase {
  int x, y;
  float f;
};

class FunctionGenerators : public test::LevelCallFixture {
 protected:
  void ExpectResults(const std::vector<PointCase>& cases) {
    for (const PointCase& p : cases) EXPECT_EQ(F(p.x, p.y), p.f) << "at (" << p.x << ", " << p.y << ")";
  }
};

enum Kind {
  kValue = 2,
  kRandom = 3,
  kJitter = 4,
  kWaveAdd = 12,
  kWaveMul = 13,
  kColorFilter = 20,
  kChecker = 22,
  kCircle = 23,
  kBox = 24,
  kRectangle = 25,
  kHorizontalBar = 26,
  kVerticalBar = 27,
  kConcentricCircle = 28,
  kConcentricBox = 29,
  kInterlaced = 30,
  kScreenLuminance = 40,
  kWorkingLuminance = 41,
  kScreenPos = 44,
  kDrawPos = 45,
  kSawtooth = 50,
  kPulse = 51,
  kEraseFlag = 54,
  kDrawResult = 56,
};

// Divides in double and rounds to float once, so thirds and 255ths can be compared exactly.
float Ratio(double a, double b) { return static_cast<float>(a / b); }

TEST_F(FunctionGenerators, EveryKindLeavesThePixelAlone) {
  for (int kind : {2, 3, 4, 12, 13, 20, 22, 23, 24, 25, 26, 27, 28, 29, 30, 40, 41, 44, 45, 50, 51, 54, 56}) {
    SetKind(kind, 7, 5, 3, 2, 1);
    const LevelCall c = Call(13, 17, 40, 50, 60);
    EXPECT_EQ(c.x, 13) << kEffectNames[kind];
    EXPECT_EQ(c.y, 17) << kEffectNames[kind];
    EXPECT_EQ(c.r, 40) << kEffectNames[kind];
    EXPECT_EQ(c.g, 50) << kEffectNames[kind];
    EXPECT_EQ(c.b, 60) << kEffectNames[kind];
    EXPECT_FALSE(c.Consumed) << kEffectNames[kind];
    EXPECT_FALSE(c.TwoPartResult) << kEffectNames[kind];
  }
}

TEST_F(FunctionGenerators, ValueIsP1InThousandths) {
  SetKind(kValue, -250);
  EXPECT_EQ(F(0, 0), -0.25f);
}

TEST_F(FunctionGenerators, RandomDrawsOneNumberPerPixelWithP1Unsigned) {
  for (int p1 : {1000, -1}) {
    SetKind(kRandom, p1);
    m.Rng.Seed(99);
    RandomGenerator expected;
    expected.Seed(99);
    for (int k = 0; k < 20; ++k) ASSERT_EQ(F(k, 0), static_cast<float>(expected.Random(p1) / 1000.0)) << p1;
  }
}

TEST_F(FunctionGenerators, JitterIsSymmetricInStepsOfTwo) {
  m.Rng.Seed(5);
  SetKind(kJitter, 1);
  for (int k = 0; k < 10; ++k) ASSERT_EQ(F(0, 0), -0.001f);
  SetKind(kJitter, 4);
  std::set<float> seen;
  for (int k = 0; k < 200; ++k) seen.insert(F(0, 0));
  // The values are -P1 + 2k for k from 0 to P1 - 1, in thousandths, so +P1 itself does not occur;
  // with P1 = 1 only -0.001 is left.
  EXPECT_EQ(seen, (std::set<float>{-0.004f, -0.002f, 0.0f, 0.002f}));
}

TEST_F(FunctionGenerators, WavesOfPositionTreatSmallDivisorsAsZero) {
  // x / P1 and y / P2 are added or multiplied before the sine: 5 / 10 + 10 / 20 = 1. A divisor of
  // 0 or -3 makes its term 0, which drops x = 500 from the sum but turns the whole product into 0.
  SetKind(kWaveAdd, 10, 20);
  EXPECT_EQ(F(5, 10), static_cast<float>(std::sin(0.5 + 0.5)));
  SetKind(kWaveMul, 10, 20);
  EXPECT_EQ(F(15, 40), static_cast<float>(std::sin(1.5 * 2.0)));
  SetKind(kWaveAdd, 0, 20);
  EXPECT_EQ(F(500, 10), static_cast<float>(std::sin(0.5)));
  SetKind(kWaveMul, 10, -3);
  EXPECT_EQ(F(15, 40), 0.0f);
}

TEST_F(FunctionGenerators, ColorFilterComparesWithTheCurrentHighlight) {
  factory->rec().Colors.CurrentHilight = 100 | (150 << 8) | (200 << 16);
  // Zero means that all channels are less than P1 away from the highlight, whose red is the low
  // byte: 91 is 9 from 100 and matches, 90 is 10 away and does not.
  SetKind(kColorFilter, 10);
  EXPECT_EQ(F(0, 0, 91, 159, 205), 0.0f);
  EXPECT_EQ(F(0, 0, 90, 150, 200), 1.0f);
  EXPECT_EQ(F(0, 0, 100, 150, 210), 1.0f);
}

TEST_F(FunctionGenerators, CheckerCellsAndNegativeRemainders) {
  SetKind(kChecker, 10, 10, 0);
  // Negative cells give remainders of -1, and -1 xor 1 is -2.
  ExpectResults({{0, 0, 0}, {10, 0, 1}, {10, 10, 0}, {-1, 0, 0}, {-10, 0, -1}, {-10, 10, -2}});
}

TEST_F(FunctionGenerators, CheckerFeathersTowardTheCellEdges) {
  // In an even cell the result is 1 - d / 3 near an edge, d being the distance to its start or to
  // the next cell: x = 1 gives 2/3, x = 8 gives 1/3.
  SetKind(kChecker, 10, 10, 3);
  ExpectResults({{1, 5, Ratio(2, 3)}, {0, 5, 1}, {5, 5, 0}, {8, 5, Ratio(1, 3)}, {10, 0, 1}});
}

TEST_F(FunctionGenerators, CircleInsideOutsideAndRamp) {
  SetKind(kCircle, 100, 100, 50, 0);
  ExpectResults({{149, 100, 0}, {150, 100, 1}, {100, 149, 0}, {135, 136, 1}});
  // The ramp is (distance - (50 - 10)) / 10: 45 gives 0.5, and the centre gives -4 because there
  // is no lower limit.
  SetKind(kCircle, 100, 100, 50, 10);
  ExpectResults({{145, 100, 0.5f}, {100, 100, -4}, {150, 100, 1}});
  // Squares are taken wide: a radius of 300 still works.
  SetKind(kCircle, 0, 0, 300, 0);
  ExpectResults({{199, 149, 0}, {-300, 0, 1}});
}

TEST_F(FunctionGenerators, BoxWithFeathering) {
  SetKind(kBox, 50, 50, 10, 0);
  ExpectResults({{59, 50, 0}, {60, 50, 1}, {41, 41, 0}, {40, 50, 1}});
  // Distance is the larger of the two axis offsets. 7 gives (7 - 5) / 5 = 0.4; unlike the circle,
  // the centre stays at 0.
  SetKind(kBox, 50, 50, 10, 5);
  ExpectResults({{57, 50, 0.4f}, {50, 50, 0}, {60, 50, 1}});
}

TEST_F(FunctionGenerators, RectangleTakesCornersInEitherOrder) {
  SetKind(kRectangle, 50, 60, 10, 20);
  ExpectResults({{10, 20, 0}, {50, 60, 0}, {30, 40, 0}, {9, 20, 1}, {51, 60, 1}, {30, 19, 1}, {30, 61, 1}});
  // Both corners belong to the rectangle, so depth counts from 1 at the edge: 1 - 1 / 4 = 0.75 at
  // x = 10, then 0.5.
  SetKind(kRectangle, 50, 60, 10, 20, 4);
  ExpectResults({{10, 40, 0.75f}, {11, 40, 0.5f}, {30, 40, 0}, {9, 40, 1}});
}

TEST_F(FunctionGenerators, BarsAlternateAndFeatherAtTheirEnds) {
  // kHorizontalBar alternates along x and kVerticalBar along y. Division truncates, so -1 is still
  // in bar 0.
  SetKind(kHorizontalBar, 10, 0);
  ExpectResults({{0, 7, 0}, {9, 7, 0}, {10, 7, 1}, {19, 7, 1}, {20, 7, 0}, {-1, 7, 0}, {-10, 7, -1}});
  SetKind(kHorizontalBar, 10, 4);
  // d = min(|x - start + 1|, |x - end - 1|); x = -1 lies in bar 0 at distance 0 and stays 0.
  ExpectResults({{0, 7, 0.75f}, {8, 7, 0.25f}, {9, 7, 0.5f}, {4, 7, 0}, {-1, 7, 0}});
  SetKind(kVerticalBar, 10, 4);
  ExpectResults({{7, 0, 0.75f}, {7, 10, 1}, {0, 4, 0}});
}

TEST_F(FunctionGenerators, ConcentricRings) {
  // Odd values of distance div 10 give 1: (7, 7) is 9.9 away, (8, 8) is 11.3. The box uses the
  // larger axis offset instead.
  SetKind(kConcentricCircle, 0, 0, 10);
  ExpectResults({{5, 0, 0}, {15, 0, 1}, {25, 0, 0}, {7, 7, 0}, {8, 8, 1}});
  SetKind(kConcentricBox, 0, 0, 10);
  ExpectResults({{5, 15, 1}, {19, 3, 1}, {20, 3, 0}, {-9, 9, 0}});
}

TEST_F(FunctionGenerators, InterlacedMatchesColumnOrRowOfTheRoundCount) {
  settings().DrawCount = 7;
  // 7 mod 4 = 3 selects columns 3 and 7, 7 mod 5 = 2 selects rows 2 and 12; either match gives 1.
  // x = -1 has the remainder -1, not 3.
  SetKind(kInterlaced, 4, 5);
  ExpectResults({{3, 0, 1}, {7, 1, 1}, {0, 0, 0}, {0, 2, 1}, {0, 12, 1}, {-1, 0, 0}});
}

TEST_F(FunctionGenerators, LuminanceOfScreenAndWorkingPixel) {
  m.canvas.WritePixel(0, 3, 4, 255, 255, 255);
  m.canvas.WritePixel(0, 5, 4, 10, 20, 31);
  SetKind(kScreenLuminance);
  ExpectResults({{3, 4, 1.0f}, {4, 4, 0.0f}, {5, 4, Ratio(20, 255)}, {-1, 4, 0.0f}});
  SetKind(kWorkingLuminance);
  EXPECT_EQ(F(0, 0, 300, 0, 0), Ratio(100, 255));
  // The sum wraps to 16 bits: 32767 + 1 is -32768, and div 3 truncates.
  EXPECT_EQ(F(0, 0, 32767, 1, 0), Ratio(-10922, 255));
}

TEST_F(FunctionGenerators, ScreenPositionSpansTheCanvas) {
  SetKind(kScreenPos, 1, 0);
  ExpectResults({{0, 9, 0}, {kWidth - 1, 9, 1}});
  SetKind(kScreenPos, 0, 2);
  EXPECT_EQ(F(0, kHeight - 1), 2.0f);
  // x * P1 wraps to 16 bits: 200 * 200 = 40000 is -25536.
  SetKind(kScreenPos, 200, 0);
  EXPECT_EQ(F(200, 0), Ratio(-25536, kWidth - 1));
}

TEST_F(FunctionGenerators, DrawPositionWithinTheControlPoints) {
  ctx().PointX1 = 30;
  ctx().PointY1 = 20;
  ctx().PointX2 = 10;
  ctx().PointY2 = 20;  // no height: counts as 1
  // Each axis is measured from its smaller coordinate: (20 - 10) / 20 + (25 - 20) / 1 = 5.5.
  SetKind(kDrawPos, 1, 1);
  EXPECT_EQ(F(20, 25), 5.5f);
  SetKind(kDrawPos, 2, 0);
  EXPECT_EQ(F(30, 25), 2.0f);
}

TEST_F(FunctionGenerators, SawtoothAndPulseFollowTheRoundCount) {
  const std::vector<float> sawtooth = {0, 0.25f, 0.5f, 0.75f, 0, 0.25f};
  // Five rounds make a period: P1 = 2 rounds of 0, then P2 = 3 rounds of 1.
  const std::vector<float> pulse = {0, 0, 1, 1, 1, 0, 0, 1};
  for (int count = 0; count < 8; ++count) {
    settings().DrawCount = count;
    if (count < 6) {
      SetKind(kSawtooth, 4);
      EXPECT_EQ(F(0, 0), sawtooth[count]) << "C = " << count;
    }
    SetKind(kPulse, 2, 3);
    EXPECT_EQ(F(0, 0), pulse[count]) << "C = " << count;
  }
}

TEST_F(FunctionGenerators, EraseFlagAndDrawResultComeFromTheContext) {
  SetKind(kEraseFlag, 300, -700);
  ctx().EraseReplay = 1;
  EXPECT_EQ(F(0, 0), 0.3f);
  ctx().EraseReplay = 0;
  EXPECT_EQ(F(0, 0), -0.7f);
  SetKind(kDrawResult);
  ctx().DrawResult = 0.375f;
  EXPECT_EQ(F(0, 0), 0.375f);
}

struct DivisorCase {
  int kind, p1, p2, p3;
};

TEST_F(FunctionGenerators, ZeroDivisorsAreTheDivisionError) {
  // Pulse divides by P1 + P2, so 3 and -3 fail together. Interlaced with P2 = 0 fails although
  // column 3 already matches round 3, so both remainders are taken.
  const std::vector<DivisorCase> cases = {
      {kChecker, 0, 10, 0},         {kChecker, 10, 0, 0},      {kHorizontalBar, 0, 0, 0}, {kVerticalBar, 0, 0, 0},
      {kConcentricCircle, 0, 0, 0}, {kConcentricBox, 0, 0, 0}, {kInterlaced, 0, 5, 0},    {kInterlaced, 4, 0, 0},
      {kSawtooth, 0, 0, 0},         {kPulse, 3, -3, 0},
  };
  settings().DrawCount = 3;
  for (const DivisorCase& d : cases) {
    SetKind(d.kind, d.p1, d.p2, d.p3);
    EXPECT_EQ(ErrorAt(3, 0), ErrorKind::DivideByZero) << kEffectNames[d.kind];
  }
}

TEST_F(FunctionGenerators, GuardedDivisionsDoNotFail) {
  SetKind(kWaveAdd, 0, 0);
  EXPECT_EQ(F(5, 5), 0.0f);
  SetKind(kWaveMul, -1, 0);
  EXPECT_EQ(F(5, 5), 0.0f);
  // An axis without extent counts as 1 long: (42 - 40) / 1 + (43 - 40) / 1 = 5.
  ctx().PointX1 = ctx().PointX2 = 40;
  ctx().PointY1 = ctx().PointY2 = 40;
  SetKind(kDrawPos, 1, 1);
  EXPECT_EQ(F(42, 43), 5.0f);
}

}  // namespace
}  // namespace vm
