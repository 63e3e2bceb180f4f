// A level with no modifier and no destination skips their dispatch; what it
// passes on must be what ApplyModifierAndDestination gives, bit for bit,
// over one- and two-part results of every kind of float.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <tuple>
#include <utility>

#include "effects/effect_fixture.h"
#include "effects/modifiers_destinations.h"

namespace vm::test {
namespace {

class PlainLevel : public EffectFixture {};

TEST_F(PlainLevel, PassesOnWhatTheModifierAndDestinationGive) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const float values[] = {0.0f, -0.0f, 1.5f, -3.25f, 1e38f, -1e-45f, inf, -inf, nan};
  ASSERT_TRUE(IsPlainLevel(ctx(), 3));
  for (const bool twoParts : {false, true})
    for (const float f : values)
      for (const float x : values)
        for (const float y : {0.5f, -0.0f, inf, nan}) {
          auto call = [&] {
            LevelCall c{module, ctx(), 4, 3, 7, 8, 300, -5, 128, 12, 0.25f};
            c.FuncResult = f;
            c.ResultX = x;
            c.ResultY = y;
            c.TwoPartResult = twoParts;
            return c;
          };
          LevelCall plain = call(), fast = call();
          ApplyModifierAndDestination(plain);
          PassPlainLevelResult(fast);
          for (const auto& [a, b] : {std::pair{plain.FuncResult, fast.FuncResult},
                                     {plain.ResultX, fast.ResultX},
                                     {plain.ResultY, fast.ResultY}})
            EXPECT_EQ(std::bit_cast<std::uint32_t>(a), std::bit_cast<std::uint32_t>(b)) << f << " " << x << " " << y;
          EXPECT_EQ(
              std::tuple(plain.x, plain.y, plain.r, plain.g, plain.b, plain.alpha, plain.Consumed,
                         plain.NeedsChangedArea),
              std::tuple(fast.x, fast.y, fast.r, fast.g, fast.b, fast.alpha, fast.Consumed, fast.NeedsChangedArea));
        }
}

}  // namespace
}  // namespace vm::test
