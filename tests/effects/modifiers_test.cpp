/*
 * Checks ModifyResult on its own against a table of inputs, then ApplyModifierAndDestination on a
 * call whose result is either one value or two axis parts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "pipeline_fixture.h"

namespace vm {
namespace {

struct ModifierCase {
  int type;
  float F, m, P;
  float expected;
};

TEST(ResultModifiers, Table) {
  // Types 11 to 15 expect what 4 to 8 give with P in place of m; the 9 in their m column would
  // spoil the result if it were read. Modulus takes the sign of the divisor, so -0.2 by 0.3 gives
  // 0.1, not -0.2.
  const ModifierCase cases[] = {
      {0, 0.7f, 9.0f, 9.0f, 0.7f},     {1, 0.0f, 0, 0, 1.0f},  // "Invert"
      {1, 1.0f, 0, 0, 0.0f},           {1, -0.25f, 0, 0, -0.75f},      {1, 0.4f, 0, 0, 0.6f},
      {1, 2.25f, 0, 0, 0.75f},         {2, -0.3f, 0, 0, 0.3f},  // "Absolute"
      {3, 0.3f, 0, 0, -0.3f},                                   // "Negate"
      {4, 0.25f, 0.5f, 0, 0.75f},      {5, 0.25f, 0.5f, 0, -0.25f},    {6, 0.25f, 0.5f, 0, 0.125f},
      {7, 0.25f, 0.5f, 0, 0.5f},       {7, 0.25f, 0.0f, 0, 0.25f},  // a zero divisor leaves F
      {8, 1.0f, 0.3f, 0, 0.1f},                                     // "Modulus"
      {8, -0.2f, 0.3f, 0, 0.1f},       {8, 0.7f, 0.0f, 0, 0.7f},       {9, 0.0f, 1.0f, 0, 0.5f},  // "Mix"
      {10, 0.9f, 0.5f, 0.3f, 0.3f},    {11, 0.25f, 9.0f, 0.5f, 0.75f}, {12, 0.25f, 9.0f, 0.5f, -0.25f},
      {13, 0.25f, 9.0f, 0.5f, 0.125f}, {14, 0.25f, 9.0f, 0.5f, 0.5f},  {14, 0.25f, 9.0f, 0.0f, 0.25f},
      {14, 0.25f, 9.0f, -0.0f, 0.25f}, {15, 1.0f, 9.0f, 0.3f, 0.1f},   {15, 0.7f, 9.0f, 0.0f, 0.7f},
      {16, 0.2f, 0.25f, 0.6f, 0.3f},  // 0.75 F + 0.25 P
      {17, 0.2f, 0.25f, 0.6f, 0.2f},  // outside the table
      {255, 0.2f, 0.25f, 0.6f, 0.2f},
  };
  for (const ModifierCase& k : cases)
    EXPECT_NEAR(ModifyResult(k.type, k.F, k.m, k.P), k.expected, 1e-6) << "modifier " << k.type << " F " << k.F;
}

using test::PipelineFixture;

TEST_F(PipelineFixture, OneResultBecomesBothAxisParts) {
  // Modifier 4 adds its amount, here 0.25. The inputs and sums are exact binary fractions, so the
  // checks can use EXPECT_EQ.
  SetLevel(1, 1, 4, 0.25f);
  LevelCall c = Call(1, 0, 0, 0, 0, 0);
  c.FuncResult = 0.5f;
  ApplyModifierAndDestination(c);
  EXPECT_EQ(c.FuncResult, 0.75f);
  EXPECT_EQ(c.ResultX, 0.75f);
  EXPECT_EQ(c.ResultY, 0.75f);
}

TEST_F(PipelineFixture, TwoPartsAreSummedAndKeptApart) {
  SetLevel(1, 1, 4, 0.25f);
  LevelCall c = Call(1, 0, 0, 0, 0, 0);
  c.TwoPartResult = true;
  c.ResultX = 0.5f;
  c.ResultY = 0.125f;
  ApplyModifierAndDestination(c);
  // The sum is 0.5 + 0.125, and the modifier then adds 0.25; the parts themselves stay unmodified.
  EXPECT_EQ(c.FuncResult, 0.875f);
  EXPECT_EQ(c.ResultX, 0.5f);
  EXPECT_EQ(c.ResultY, 0.125f);
}

}  // namespace
}  // namespace vm
