// Every path type and every value type over extreme parameters and damaged
// run-time state: the only failures allowed are the factory errors a drawing
// round reports, nothing writes outside what it owns, and the same input
// gives the same result (nothing undefined is read).

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "engine/path_corrections.h"
#include "engine/value_controls.h"
#include "engine_fixture.h"
#include "model/errors.h"

namespace vm {
namespace {

constexpr std::int16_t kExtremes[] = {-32768, -101, -1, 0, 1, 5, 49, 32767};

struct AnimationSweep : test::EngineFixture {
  // Fills the point's run-time path state with bytes of the pattern.
  void Damage(TControlPointSettings& p, std::uint8_t pattern) {
    TControlPointSettings copy = p;
    auto* bytes = reinterpret_cast<std::uint8_t*>(&copy);
    // The range is half-open, so Reserved itself keeps its bytes. The index counts from the start
    // of the struct and the sum is cut to a byte; 37 is odd, so neighbouring bytes differ even for
    // pattern 0.
    for (std::size_t i = offsetof(TControlPointSettings, PathStarted); i < offsetof(TControlPointSettings, Reserved);
         ++i)
      bytes[i] = static_cast<std::uint8_t>(pattern + i * 37);
    p = copy;
  }
};

// A correction of point p reads and writes that point's block only, and the
// same bytes and generator give the same point again: nothing it reads is
// undefined or outside the record.
TEST_F(AnimationSweep, EveryPathTypeSurvivesExtremeStrengths) {
  module.PaintPositions = {{-32768, 32767}, {32767, -32768}, {0, 0}};
  auto correct = [&](int p, std::int16_t s) {
    TControlPointSettings& cp = point(p);
    for (int step = 0; step < 20; ++step) {
      cp.CurX = cp.DrawX = s;
      cp.CurY = cp.DrawY = static_cast<std::int16_t>(s / 2);
      try {
        ApplyPathCorrection(module, factory(), p);
      } catch (const FactoryError&) {
      }
    }
  };
  for (int type = 0; type <= 21; ++type) {
    for (std::int16_t s : kExtremes) {
      for (std::uint8_t pattern : {0, 0x7F, 0xFF}) {
        for (int p = 0; p < 2; ++p) {
          TControlPointSettings& cp = point(p);
          cp.PathCorrection = static_cast<std::uint8_t>(type);
          cp.PathCorrStrength1.value = s;
          cp.PathCorrStrength2.value = static_cast<std::int16_t>(-s);
          cp.PathCorrStrength3.value = 2;
          Damage(cp, pattern);
          factory().rec().Settings.PaintIndex = s;
          const TFactoryRecord before = factory().rec();
          const std::uint32_t seed = module.Rng.seed();
          correct(p, s);
          const TFactoryRecord after = factory().rec();
          EXPECT_EQ(std::memcmp(&before.Point[1 - p], &after.Point[1 - p], sizeof after.Point[0]), 0)
              << "type " << type << " wrote the other point";
          // "Paint Position" keeps its place along the painted positions in the settings.
          TFactorySettings expected = before.Settings;
          expected.PaintIndex = after.Settings.PaintIndex;
          expected.PaintDistance = after.Settings.PaintDistance;
          expected.PaintLastX = after.Settings.PaintLastX;
          expected.PaintLastY = after.Settings.PaintLastY;
          EXPECT_EQ(std::memcmp(&expected, &after.Settings, sizeof after.Settings), 0)
              << "type " << type << " wrote the settings";
          factory().rec() = before;
          module.Rng.Seed(seed);
          correct(p, s);
          EXPECT_EQ(std::memcmp(&after.Point[p], &factory().rec().Point[p], sizeof after.Point[0]), 0)
              << "type " << type << ", strength " << s << ": the same bytes moved the point elsewhere";
        }
      }
    }
  }
}

TEST_F(AnimationSweep, EveryValueTypeSurvivesExtremeParameters) {
  point(0).DrawX = -32768;
  point(1).DrawX = 32767;
  module.Interactive.Position[4] = -1;
  for (int type = 0; type <= 255; ++type) {
    for (std::int16_t min : kExtremes) {
      for (std::int16_t max : {std::int16_t{-32768}, std::int16_t{0}, std::int16_t{32767}}) {
        for (std::int16_t cycles : {std::int16_t{-32768}, std::int16_t{-3}, std::int16_t{0}, std::int16_t{32767}}) {
          const TValueControl c = test::Control(static_cast<std::uint8_t>(type), min, max, cycles, " 1 x  -5 ");
          for (std::int32_t cycle : {0, 1, 2147483647}) {
            // The same control, cycle and generator give the same value (or
            // the same error) again, and the factory is only read.
            const std::uint32_t seed = module.Rng.seed();
            const TFactoryRecord before = factory().rec();
            auto evaluate = [&]() -> std::optional<std::int16_t> {
              try {
                return EvaluateValueControl(module, c, cycle, factory());
              } catch (const FactoryError&) {
                return std::nullopt;
              }
            };
            const std::optional<std::int16_t> first = evaluate();
            module.Rng.Seed(seed);
            EXPECT_EQ(evaluate(), first) << "type " << type << ", cycle " << cycle;
            EXPECT_EQ(std::memcmp(&before, &factory().rec(), sizeof before), 0) << "type " << type;
          }
        }
      }
    }
  }
}

TEST_F(AnimationSweep, DamagedPathIndexNeverLeavesTheRecord) {
  const TFactoryRecord before = factory().rec();
  point(1).PathCorrection = 200;
  // Indices 2 and -1 lie just past and just before the two points. The type set on point 1 above
  // comes after the snapshot, but the comparison covers Point[0] alone.
  ApplyPathCorrection(module, factory(), 2);
  ApplyPathCorrection(module, factory(), -1);
  EXPECT_EQ(std::memcmp(&before.Point[0], &factory().rec().Point[0], sizeof before.Point[0]), 0);
}

}  // namespace
}  // namespace vm
