// Every function-generator and texture effect over parameters, positions and
// P6 lists of any value a record may hold: each call either sets a result and
// leaves the pixel alone or raises a factory error, and the same seed gives
// the same results again.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "effects/level_call_fixture.h"
#include "engine/run_commands.h"

namespace vm {
namespace {

class FunctionResultSweep : public test::LevelCallFixture {
 protected:
  // One outcome per call: the result's bits, or the error kind (offset past
  // any 32-bit pattern).
  std::vector<std::int64_t> Outcomes(int kind, std::uint32_t seed) {
    const std::vector<int> values = {-32768, -1000, -1, 0, 1, 2, 7, 10, 999, 32767};
    const std::vector<std::string> lists = {"", "   ", "3 4 500", "-5", "10 10 1 2 3 4 5", "2000000000 -7"};
    const std::vector<std::pair<int, int>> positions = {{0, 0}, {199, 149}, {-32768, 32767}, {-5, 12}};
    std::mt19937 pick(seed);
    auto any = [&](const auto& v) { return v[pick() % v.size()]; };
    m.Rng.Seed(seed);
    m.Draw.CustomNoise = {};
    std::vector<std::int64_t> out;
    for (int round = 0; round < 150; ++round) {
      SetKind(kind, any(values), any(values), any(values), any(values), any(values), any(lists));
      settings().DrawCount = any(values);
      ctx().NoiseTableBuilt = 0;
      for (const auto& [x, y] : positions) {
        try {
          const LevelCall c = Call(x, y, 300, -20, 255);
          EXPECT_TRUE(c.x == static_cast<std::int16_t>(x) && c.y == static_cast<std::int16_t>(y) && c.r == 300 &&
                      c.g == -20 && c.b == 255 && !c.Consumed)
              << kEffectNames[kind] << " changed the pixel";
          out.push_back(std::bit_cast<std::uint32_t>(c.FuncResult));
        } catch (const FactoryError& e) {
          out.push_back((std::int64_t{1} << 40) + static_cast<int>(e.kind()));
        }
      }
    }
    return out;
  }
};

TEST_F(FunctionResultSweep, AnyInputGivesAResultOrAFactoryErrorAndRepeats) {
  RunModule(m);
  for (int kind :
       {2, 3, 4, 12, 13, 20, 22, 23, 24, 25, 26, 27, 28, 29, 30, 39, 40, 41, 42, 43, 44, 45, 50, 51, 53, 54, 56}) {
    const std::vector<std::int64_t> first = Outcomes(kind, 1234u + kind);
    EXPECT_EQ(Outcomes(kind, 1234u + kind), first) << kEffectNames[kind] << " differs with the same seed";
  }
}

}  // namespace
}  // namespace vm
