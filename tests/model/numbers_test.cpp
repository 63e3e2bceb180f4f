/*
 * Holds the quick Round and Trunc to the results of PlainRound and PlainTrunc over one shared
 * sweep of doubles. ExpectSameAsPlain runs the plain form first, notes its number or its
 * FactoryError, and demands the same outcome from the quick one. Each test then adds fixed
 * expectations, which would still catch an error that both forms share.
 */
#include "model/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace vm {
namespace {

// Values on both sides of every tie and every whole number near zero and
// near the ends of the 32-bit range, and random ones wider than the range.
std::vector<double> SweptValues() {
  // 0.49999999999999994 is the largest double below 0.5, where adding 0.5 and flooring would
  // wrongly give 1; 4503599627370495.5 is the largest double that still has a fraction.
  std::vector<double> values = {0.0,
                                -0.0,
                                0.5,
                                -0.5,
                                1.5,
                                -1.5,
                                2.5,
                                -2.5,
                                0.49999999999999994,
                                -0.49999999999999994,
                                1e-300,
                                -1e-300,
                                2147483647.0,
                                -2147483648.0,
                                2147483646.5,
                                -2147483647.5,
                                4503599627370495.5,
                                -4503599627370495.5};
  for (int n = -70000; n <= 70000; ++n) {
    values.push_back(n + 0.5);
    values.push_back(std::nextafter(n + 0.5, 1e9));
    values.push_back(std::nextafter(n + 0.5, -1e9));
  }
  // The fixed seed gives the same values on every run, so a failure can be repeated.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> wide(-3.0e9, 3.0e9), narrow(-300.0, 300.0);
  for (int k = 0; k < 200000; ++k) {
    values.push_back(wide(random));
    values.push_back(narrow(random));
  }
  // Steps of 0.25 are exact at this size, so the ties beside both ends, such as 2147483647.5, are
  // really hit.
  for (const double end : {-2147483648.0, 2147483647.0})
    for (double d = -3.0; d <= 3.0; d += 0.25) {
      values.push_back(end + d);
      values.push_back(std::nextafter(end + d, 1e18));
      values.push_back(std::nextafter(end + d, -1e18));
    }
  for (const double v : {1e18, -1e300, 4503599627370497.0, HUGE_VAL, -HUGE_VAL, std::nan("")}) values.push_back(v);
  return values;
}

// The quick form gives the plain form's number, or throws where it throws.
template <class Quick, class Plain>
void ExpectSameAsPlain(Quick quick, Plain plain) {
  for (const double v : SweptValues()) {
    bool plainThrew = false;
    std::int32_t expected = 0;
    try {
      expected = plain(v);
    } catch (const FactoryError&) {
      plainThrew = true;
    }
    // ASSERT leaves this function at the first mismatch, but the caller's fixed checks still run.
    if (plainThrew)
      ASSERT_THROW(quick(v), FactoryError) << v;
    else
      ASSERT_EQ(quick(v), expected) << v;
  }
}

TEST(Round, GivesThePlainFormsNumberOrErrorOnTiesEdgesAndASweep) {
  ExpectSameAsPlain([](double v) { return Round(v); }, [](double v) { return PlainRound(v); });
  EXPECT_EQ(Round(2.5), 2);
  EXPECT_EQ(Round(-2.5), -2);
  // The tie goes to the even -2147483648, which fits, while 2147483647.5 goes to 2147483648, which
  // does not.
  EXPECT_EQ(Round(-2147483648.5), INT32_MIN);
  EXPECT_THROW(Round(2147483647.5), FactoryError);
}

TEST(Trunc, GivesThePlainFormsNumberOrErrorOnEdgesAndASweep) {
  ExpectSameAsPlain([](double v) { return Trunc(v); }, [](double v) { return PlainTrunc(v); });
  EXPECT_EQ(Trunc(-2.9), -2);
  // The range applies to the truncated result, so an input just below INT32_MIN is still accepted.
  EXPECT_EQ(Trunc(-2147483648.9), INT32_MIN);
  EXPECT_THROW(Trunc(2147483648.0), FactoryError);
}

}  // namespace
}  // namespace vm
