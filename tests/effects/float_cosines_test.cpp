// The batched float cosines against the scalar one, bit for bit.

#include "effects/float_cosines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

namespace vm {
namespace {

float FromBits(std::uint32_t b) {
  float f;
  std::memcpy(&f, &b, sizeof f);
  return f;
}
std::uint32_t Bits(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

// The float bit patterns first, first + stride, ... below 2^32, in batches
// of 1 to 9 (the four-lane, two-lane and single paths and their mixes); the
// number of values whose batched cosine differs from the scalar one.
std::uint64_t Mismatches(std::uint64_t first, std::uint64_t stride) {
  std::uint64_t bad = 0;
  std::vector<float> v, out;
  int n = 1;
  for (std::uint64_t b = first; b < (std::uint64_t{1} << 32);) {
    v.clear();
    for (int k = 0; k < n && b < (std::uint64_t{1} << 32); ++k, b += stride)
      v.push_back(FromBits(static_cast<std::uint32_t>(b)));
    out.assign(v.size(), 0.0f);
    FloatCosines(v.data(), out.data(), static_cast<int>(v.size()));
    for (std::size_t k = 0; k < v.size(); ++k) bad += Bits(out[k]) != Bits(FloatCosine(v[k]));
    n = n % 9 + 1;
  }
  return bad;
}

TEST(FloatCosines, AreTheScalarCosinesOverASpreadOfFloats) {
  EXPECT_EQ(Mismatches(0, 4099), 0u);  // about a million values over every exponent and sign
}

TEST(FloatCosines, SpecialValuesAndTheEndsOfTheVectorRange) {
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<float> v = {0.0f,      -0.0f,      inf,        -inf,      std::nanf(""), 1e-45f,
                                -1e-40f,   1.5707964f, 3.1415927f, 4.712389f, 65535.996f,    65536.0f,
                                -65536.0f, 1e38f,      -3e9f,      7.0f,      102.0f};
  std::vector<float> out(v.size());
  FloatCosines(v.data(), out.data(), static_cast<int>(v.size()));
  for (std::size_t k = 0; k < v.size(); ++k) EXPECT_EQ(Bits(out[k]), Bits(FloatCosine(v[k]))) << v[k];
}

// Every float, on several threads: a minute or so, run on demand
// (--gtest_also_run_disabled_tests) after a change of the C library or of
// the acceptance rule.
TEST(FloatCosines, DISABLED_AreTheScalarCosinesForEveryFloat) {
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency() / 3);
  std::vector<std::uint64_t> bad(threads);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back([&, t] { bad[t] = Mismatches(t, threads); });
  for (std::thread& th : pool) th.join();
  for (unsigned t = 0; t < threads; ++t) EXPECT_EQ(bad[t], 0u) << "thread " << t;
}

}  // namespace
}  // namespace vm
