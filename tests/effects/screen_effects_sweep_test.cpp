// Every geometric, pixel/filter and automaton kind over extreme parameters,
// at the first and at the last level, on pixels at the corners, the edges and
// off the canvas: only the factory's own errors may come out (the sanitizer
// build checks for undefined behaviour), and the same start gives the same
// picture.

#include <string>
#include <vector>

#include "effects/effect_fixture.h"
#include "state/random.h"
#include "model/errors.h"

namespace vm::test {
namespace {

constexpr int kKinds[] = {5,  6,  7,  8,  9,  10, 11, 14, 15, 16, 17, 18, 19, 21, 31, 32, 33, 34, 35,
                          36, 37, 38, 46, 47, 48, 49, 52, 55, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66};
constexpr std::int16_t kValues[] = {-32768, -255, -1, 0, 1, 2, 3, 8, 9, 100, 1910, 32767};
// Block sizes and copy counts multiply the work per pixel; they stay small.
constexpr std::int16_t kSmallValues[] = {-2, 0, 1, 3};

std::int16_t Pick(RandomGenerator& r, bool small) {
  return small ? kSmallValues[r.Random(std::size(kSmallValues))] : kValues[r.Random(std::size(kValues))];
}

Params5 RandomParams(RandomGenerator& r, int kind) {
  const bool sizes12 = kind == 7, sizes34 = kind == 49 || kind == 55;
  return {Pick(r, sizes12), Pick(r, sizes12), Pick(r, sizes34), Pick(r, sizes34), Pick(r, false)};
}

class ScreenEffectsSweep : public EffectFixture, public ::testing::WithParamInterface<int> {
 protected:
  // Runs 40 random parameter sets; returns the final canvas and the error kinds seen.
  std::vector<std::uint8_t> Run(std::vector<ErrorKind>& errors) {
    UseCanvas(12, 9);
    module.Rng.Seed(99);
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 12; ++x) Put(x, y, {std::uint8_t(x * 20), std::uint8_t(y * 28), std::uint8_t((x * y) % 256)});
    RandomGenerator r;
    r.Seed(static_cast<std::uint32_t>(GetParam()));
    const int points[][2] = {{0, 0}, {11, 8}, {11, 0}, {0, 8}, {5, 4}, {-1, 3}, {12, 9}, {-32768, 32767}};
    for (int round = 0; round < 40; ++round) {
      const int level = round % 2 ? 10 : 1;
      for (int i = 0; i < 10; ++i) ctx().LevelType[i] = 0;
      ctx().CellRulesParsed = 0;
      SetLevel(level, GetParam(), RandomParams(r, GetParam()), round % 3 ? "0 1 2 3 -1 0 1 2 3" : "");
      for (const auto& p : points) {
        try {
          Plot(p[0], p[1], {300, -5, 128}, round % 4 == 0 ? 300 : 0);
        } catch (const FactoryError& e) {
          errors.push_back(e.kind());
        }
      }
    }
    return module.canvas.Block(0);
  }
};

TEST_P(ScreenEffectsSweep, RaisesOnlyFactoryErrorsAndRepeatsItself) {
  std::vector<ErrorKind> errors1, errors2;
  const std::vector<std::uint8_t> first = Run(errors1);
  const std::vector<std::uint8_t> second = Run(errors2);
  EXPECT_EQ(first, second) << "kind " << GetParam();
  EXPECT_EQ(errors1, errors2);
  for (ErrorKind k : errors1)
    EXPECT_TRUE(k == ErrorKind::DivideByZero || k == ErrorKind::InvalidFloat) << static_cast<int>(k);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ScreenEffectsSweep, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return "Kind" + std::to_string(info.param); });

}  // namespace
}  // namespace vm::test
