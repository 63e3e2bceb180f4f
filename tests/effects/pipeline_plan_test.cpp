// The planned pipeline against the reference: spans through
// PlotWorkingSpan's planned and reference paths, and pixels through
// PlannedPixels and PlotWorkingPixel, over a sweep of every effect kind at
// random levels, level counts 0 to 10, modifiers and destinations on some
// levels, the detail trace, alpha, spans partly or wholly off the canvas and
// entries past level 1. Each case first plans a different configuration, so a
// plan left over from other settings is caught. Both must leave the same
// canvas, trace, changed area, flow, work count, errors and random state.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "effects/effect_table.h"
#include "effects/pipeline.h"
#include "model/errors.h"
#include "model/factory.h"
#include "state/module.h"
#include "support/recording_host.h"

namespace vm {
namespace {

constexpr int kWidth = 12, kHeight = 9;

struct PlanModule {
  PlanModule() {
    m.canvas.CreateImageBuffer(0, kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        m.canvas.WritePixel(0, x, y, static_cast<std::uint8_t>(x * 20), static_cast<std::uint8_t>(y * 28),
                            static_cast<std::uint8_t>(x * y));
    m.canvas.ChangedAreaValid = 0;
    TDrawContext& c = m.Draw.ctx;
    AttachFactoryBlocks(c, factory->rec());
    for (int k = 0; k < kColorArraySize; ++k) factory->rec().Colors.ColorArray[k] = 0x010203u * k;
    c.CentreX = kWidth / 2;
    c.CentreY = kHeight / 2;
    c.ClipRight = kWidth - 1;
    c.ClipBottom = kHeight - 1;
    m.Draw.flow.WorkLimit = 5000;
    m.Rng.Seed(99);
  }
  test::RecordingHost host;
  Module m{host};
  std::unique_ptr<TFactory> factory = MakeNewFactory();
};

// Levels of the kind under test and of "None" and "No operation", mostly
// plain; with `general` set, a modifier and destination on one level or the
// trace; some draws also use other plain settings of the levels.
void Configure(TDrawContext& ctx, std::mt19937& rng, int kind) {
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  constexpr std::int16_t kSmall[] = {-2, 0, 1, 3};
  ctx.LevelCount = static_cast<std::int16_t>(pick(kEffectLevels + 1));
  const bool general = pick(4) == 0;
  ctx.DetailTraceOn = general && pick(2) ? 1 : 0;
  for (int i = 0; i < kEffectLevels; ++i) {
    const int choice = pick(3);
    ctx.LevelType[i] = static_cast<std::uint8_t>(choice == 0 ? kind : choice == 1 ? 1 : 0);
    ctx.LevelPercent1[i] = kSmall[pick(4)];
    ctx.LevelPercent2[i] = kSmall[pick(4)];
    ctx.LevelPercent3[i] = kSmall[pick(4)];
    ctx.LevelPercent4[i] = kSmall[pick(4)];
    ctx.LevelPercent5[i] = kSmall[pick(4)];
    ctx.LevelModType[i] = 0;
    ctx.LevelObjectType[i] = 0;
  }
  if (general && !ctx.DetailTraceOn) {
    // "Add" with "wRGB Add", "XY Add" or "Goto" on one level.
    constexpr std::uint8_t kDestinations[] = {5, 6, 30};
    const int i = pick(kEffectLevels);
    ctx.LevelModType[i] = 4;
    ctx.LevelModValue[i] = 0.5f;
    ctx.LevelObjectType[i] = kDestinations[pick(3)];
    ctx.LevelObjectVal1[i] = static_cast<std::int16_t>(pick(5) - 2);
    ctx.LevelObjectVal2[i] = static_cast<std::int16_t>(pick(5));
    ctx.LevelObjectVal3[i] = static_cast<std::int16_t>(pick(kEffectLevels + 2));
  }
}

struct Outcome {
  std::vector<std::uint8_t> canvas;
  std::vector<std::string> trace;
  std::vector<int> area;
  std::optional<ErrorKind> error;
  std::vector<std::int64_t> flow;
  std::uint32_t workCount;
  std::uint32_t nextRandom;
};

Outcome OutcomeOf(PlanModule& s, std::optional<ErrorKind> error) {
  Outcome o{s.m.canvas.Block(0), s.host.trace, {}, error, {}, s.m.Draw.WorkCount, 0};
  const Canvas& c = s.m.canvas;
  o.area = {c.ChangedAreaValid, c.MinX, c.MinY, c.MaxX, c.MaxY};
  const PixelFlowState& f = s.m.Draw.flow;
  o.flow = {f.GotoActive, f.GotoLevel, f.GotoCount, f.PinXY, f.PinRGB, f.LevelCalls};
  o.nextRandom = static_cast<std::uint32_t>(s.m.Rng.Random(1 << 30));
  return o;
}

// Spans (`spans`) or single pixels of the configuration `seed` gives, on a
// module that planned another configuration before.
Outcome RunCase(int kind, unsigned seed, bool spans, PipelinePath path, int& planned) {
  PlanModule s;
  std::mt19937 rng(seed);
  std::mt19937 other(seed + 7777);
  Configure(s.m.Draw.ctx, other, kind);
  PlanPipeline(s.m);
  Configure(s.m.Draw.ctx, rng, kind);
  std::optional<ErrorKind> error;
  try {
    for (int k = 0; k < 4; ++k) {
      const int y = static_cast<int>(rng() % (kHeight + 2)) - 1;
      const int xa = static_cast<int>(rng() % (kWidth + 4)) - 3;
      const int xb = xa + static_cast<int>(rng() % 8);
      const auto g = static_cast<std::int16_t>(40 * k - 20);
      if (spans) {
        const auto alpha = static_cast<std::int16_t>(rng() % 4 == 0 ? 100 : 0);
        const int level = rng() % 6 == 0 ? 2 : 1;
        PlotWorkingSpan(s.m, xa, xb, static_cast<std::int16_t>(y), 300, g, 128, alpha, level, 0.25f, path);
      } else if (path == PipelinePath::Planned) {
        PlannedPixels pixels(s.m);
        for (int x = xa; x <= xb; ++x)
          pixels.Plot(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 300, g, 128);
      } else {
        for (int x = xa; x <= xb; ++x)
          PlotWorkingPixel(s.m, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 300, g, 128, 0, 1, 0.0f);
      }
    }
  } catch (const FactoryError& e) {
    error = e.kind();
  }
  planned += CurrentPipelinePlan(s.m).shape != PipelineShape::General;
  return OutcomeOf(s, error);
}

void ExpectSame(const Outcome& a, const Outcome& b, const std::string& where) {
  ASSERT_EQ(a.canvas, b.canvas) << where;
  ASSERT_EQ(a.trace, b.trace) << where;
  ASSERT_EQ(a.area, b.area) << where;
  ASSERT_EQ(a.error, b.error) << where;
  ASSERT_EQ(a.flow, b.flow) << where;
  ASSERT_EQ(a.workCount, b.workCount) << where;
  ASSERT_EQ(a.nextRandom, b.nextRandom) << where;
}

class PipelinePlanSweep : public ::testing::TestWithParam<int> {};

TEST_P(PipelinePlanSweep, PlannedSpansAndPixelsGiveTheReferencesBytes) {
  const int kind = GetParam();
  int planned = 0, unused = 0;
  for (unsigned seed = 1; seed <= 24; ++seed) {
    for (const bool spans : {true, false}) {
      const std::string where =
          "kind " + std::to_string(kind) + " seed " + std::to_string(seed) + (spans ? " spans" : " pixels");
      const Outcome reference = RunCase(kind, seed, spans, PipelinePath::Reference, unused);
      const Outcome plan = RunCase(kind, seed, spans, PipelinePath::Planned, planned);
      ExpectSame(plan, reference, where);
    }
  }
  // Most configurations are plain: the planned loops are reached.
  EXPECT_GT(planned, 16) << "kind " << kind;
}

INSTANTIATE_TEST_SUITE_P(Kinds, PipelinePlanSweep, ::testing::Range(0, kEffectKinds),
                         [](const auto& info) { return "Kind" + std::to_string(info.param); });

// A plan of levels that only pass pixels on, then a level whose effect
// changes them written straight into the context: the planned span sees it.
TEST(PipelinePlan, APlanIsMadeAgainWhenTheContextsLevelsChange) {
  PlanModule s;
  TDrawContext& ctx = s.m.Draw.ctx;
  ctx.LevelCount = 1;
  ctx.LevelType[0] = 1;  // "No operation"
  EXPECT_EQ(PlanPipeline(s.m).shape, PipelineShape::PassThrough);
  ctx.LevelObjectType[0] = 5;  // "wRGB Add"
  ctx.LevelModType[0] = 4;
  ctx.LevelModValue[0] = 1.0f;
  ctx.LevelObjectVal1[0] = ctx.LevelObjectVal2[0] = ctx.LevelObjectVal3[0] = 7;
  PlotWorkingSpan(s.m, 2, 3, 1, 10, 20, 30, 0, 1, 0.0f);
  EXPECT_EQ(s.m.canvas.ReadPixel(0, 2, 1), (RGB{17, 27, 37}));
  EXPECT_EQ(s.m.canvas.ReadPixel(0, 3, 1), (RGB{17, 27, 37}));
  EXPECT_EQ(s.m.Draw.plan.shape, PipelineShape::General);
}

}  // namespace
}  // namespace vm
