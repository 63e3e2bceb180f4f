/*
 * Pins the generator to exact arithmetic, so a given seed keeps giving the same sequence. Each
 * draw first advances the seed, then scales it.
 */
#include "state/random.h"

#include <gtest/gtest.h>

#include "platform/host.h"

namespace vm {
namespace {

TEST(RandomGenerator, FollowsTheLinearCongruence) {
  RandomGenerator r;
  r.Seed(777);
  const std::uint32_t s1 = 777u * 134775813u + 1u;
  // The result is the high 32 bits of seed times range, which keeps it below the range without a
  // modulo.
  EXPECT_EQ(r.Random(100), static_cast<std::int32_t>((std::uint64_t{s1} * 100) >> 32));
  EXPECT_EQ(+r.seed(), s1);
  const std::uint32_t s2 = s1 * 134775813u + 1u;
  EXPECT_DOUBLE_EQ(r.RandomReal(), (static_cast<std::int32_t>(s2) + 2147483648.0) / 4294967296.0);
}

TEST(RandomGenerator, RangeEdges) {
  RandomGenerator r;
  r.Seed(1);
  EXPECT_EQ(r.Random(0), 0);
  r.Seed(0xFFFFFFFFu);  // next seed is 0xFFFFFFFF * 134775813 + 1
  for (int i = 0; i < 1000; ++i) {
    const auto v = r.Random(7);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 7);
    const double d = r.RandomReal();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
  }
}

TEST(RandomGenerator, ClockSeedPacksTimeOfDay) {
  // Here the halves are 14414 and 3106, giving 0x384E0C22.
  EXPECT_EQ(RandomGenerator::SeedFromClock(ClockTime{12, 34, 56, 78}), ((56u * 256 + 78) << 16) | (12u * 256 + 34));
}

}  // namespace
}  // namespace vm
