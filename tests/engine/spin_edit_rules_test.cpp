/*
 * Checks how typed text and stored numbers become values within a spin field's limits. Text that
 * is no number counts as 0 before the limits apply, so "abc" gives 1 in 1..20 but 0 under
 * kNoLimits.
 */
#include "engine/spin_edit_rules.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

TEST(SpinEditRules, TypedTextIsReadIntoTheRange) {
  struct Case {
    SpinLimits limits;
    const char* text;
    int want;
  } cases[] = {
      {{1, 20}, "0", 1},
      {{1, 20}, "25", 20},
      {{1, 20}, "abc", 1},
      {{1, 20}, "", 1},
      {{0, 9999}, " 42 ", 42},
      {{1, 32000}, "-5", 1},
      {kNoLimits, "-32768", -32768},
      {kNoLimits, "40000", 32767},
      {kNoLimits, "-40000", -32768},
      {kNoLimits, "x1", 0},
      {kNoLimits, "", 0},
      {kNoLimits, "99999999999999999999", 32767},
      {kNoLimits, "-99999999999999999999", -32768},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadSpinText(c.limits, c.text), c.want) << c.text << " in " << c.limits.Min << ".." << c.limits.Max;
}

TEST(SpinEditRules, StoredValuesAreBroughtIntoTheRange) {
  EXPECT_EQ(ClampSpinValue({1, 20}, 0), 1);  // a stored Symmetry of 0 closes as 1
  EXPECT_EQ(ClampSpinValue({0, 255}, 300), 255);
  // kNoLimits still bounds the value to the signed 16-bit range, which is why 70000 comes back as
  // 32767.
  EXPECT_EQ(ClampSpinValue(kNoLimits, -32768), -32768);
  EXPECT_EQ(ClampSpinValue(kNoLimits, 70000), 32767);
}

}  // namespace
}  // namespace vm
