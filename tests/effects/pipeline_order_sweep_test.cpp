// The pipeline runs its levels in a loop and does each level's way-back work
// (detail trace, Goto loop back, changed area) afterwards, deepest level
// first. The reference here runs them as one nested call per level, the
// plainest form of that order; a sweep of random level settings, with and
// without the detail trace, must give both the same canvas, trace, changed
// area, flow state and errors.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "effects/effect_table.h"
#include "effects/modifiers_destinations.h"
#include "effects/numeric_helpers.h"
#include "effects/pipeline.h"
#include "model/errors.h"
#include "state/module.h"
#include "support/recording_host.h"

namespace vm {
namespace {

// Works on the call itself, so the detail trace that follows shows the pinned position and the
// blended colour.
void ReferenceWrite(Module& m, LevelCall& c) {
  const PixelFlowState& flow = m.Draw.flow;
  // Pins come before the blend: the pixel below is read at the pinned position, and the pinned
  // alpha decides whether there is a blend at all.
  if (flow.PinXY) {
    c.x = flow.PinnedX;
    c.y = flow.PinnedY;
  }
  if (flow.PinRGB) {
    c.r = flow.PinnedR;
    c.g = flow.PinnedG;
    c.b = flow.PinnedB;
    c.alpha = flow.PinnedAlpha;
  }
  // Alpha is the share of the canvas colour: 0 writes the new colour as it is, 100 takes 100 /
  // 255, about 0.39, from the read buffer.
  if (c.alpha > 0) {
    const RGB s = m.canvas.ReadPixel(c.ctx.ReadBuffer, c.x, c.y);
    const Rgb16 blended = BlendColor(c.r, c.g, c.b, c.alpha / 255.0, s.r, s.g, s.b);
    c.r = blended.r;
    c.g = blended.g;
    c.b = blended.b;
  }
  m.canvas.WritePixel(c.ctx.WriteBuffer, c.x, c.y, static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                      static_cast<std::uint8_t>(c.b));
}

// Runs one level and calls itself for the next, so everything after the nested call happens on the
// way back, deepest level first.
void ReferencePlot(Module& m, std::int16_t x, std::int16_t y, std::int16_t r, std::int16_t g, std::int16_t b,
                   std::int16_t alpha, int level, float prevResult) {
  TDrawContext& ctx = m.Draw.ctx;
  PixelFlowState& flow = m.Draw.flow;
  // The level can be one past the last, since a Goto loop enters at level + 1. The clamp keeps the
  // index valid, and such a call goes straight to the canvas write.
  LevelCall c{m, ctx, level, std::clamp(level - 1, 0, kEffectLevels - 1), x, y, r, g, b, alpha, prevResult};
  if (level == 1) StartWorkingPixel(flow);
  // The count is raised before the test: with a limit of 2000 the 2000th call still runs and the
  // next one throws.
  if (++flow.LevelCalls > flow.WorkLimit) throw FactoryError(ErrorKind::WorkLimit, "work limit");
  const bool pastLastLevel = level > kEffectLevels;
  if (!pastLastLevel) {
    const std::uint8_t type = ctx.LevelType[c.i];
    if (type < kEffectKinds && Effects().fn[type]) Effects().fn[type](c);
    if (IsPlainLevel(ctx, c.i))
      PassPlainLevelResult(c);
    else
      ApplyModifierAndDestination(c);
  }
  // A consumed pixel skips the deeper levels, the write and the trace, but the Goto loop and the
  // changed area below still apply.
  if (!c.Consumed) {
    if (!pastLastLevel && level < ctx.LevelCount)
      ReferencePlot(m, c.x, c.y, c.r, c.g, c.b, c.alpha, level + 1, c.FuncResult);
    else
      ReferenceWrite(m, c);
    if (ctx.DetailTraceOn) {
      m.AddTraceItem("            Effect Level: " + std::to_string(c.level));
      m.AddTraceItem("                x1 y1: " + std::to_string(c.x) + " " + std::to_string(c.y));
      m.AddTraceItem("                rgb: " + std::to_string(c.r) + " " + std::to_string(c.g) + " " +
                     std::to_string(c.b));
      m.AddTraceItem("                Func Result: " + FormatFloatGeneral(c.FuncResult));
    }
  }
  // The flow state is read anew on each pass, because the nested call may end the loop or set
  // another target.
  while (level < flow.GotoLevel && flow.GotoActive) {
    // The second test stops the 16-bit counter before the addition below could pass its largest
    // value.
    if (flow.GotoCount > flow.GotoLimit || flow.GotoCount == INT16_MAX) {
      flow.GotoActive = false;
      flow.GotoLevel = 0;
      break;
    }
    flow.GotoCount = static_cast<std::int16_t>(flow.GotoCount + 1);
    const auto p = flow.GotoPixel;
    ReferencePlot(m, p.x, p.y, p.r, p.g, p.b, p.alpha, level + 1, p.result);
  }
  // Uses the position as it stands after the write, which a pin may have moved.
  if (c.NeedsChangedArea) ExtendAroundPixel(m, c.x, c.y);
}

// Effects that pass the pixel on, plot more pixels at the next level, move it
// with a replot that extends the changed area, or consume it; modifiers and
// destinations that change the colour, move the pixel, filter, loop back and pin.
constexpr std::array<int, 8> kEffects = {0, 1, 7, 14, 18, 35, 36, 58};
constexpr std::array<int, 4> kModifiers = {0, 4, 10, 1};
constexpr std::array<int, 7> kDestinations = {0, 5, 6, 29, 30, 31, 32};

// One module with its own canvas, host and colours, so that two runs share no state.
struct SweepModule {
  static constexpr int kSide = 12;
  SweepModule() {
    m.canvas.CreateImageBuffer(0, kSide, kSide);
    m.canvas.ChangedAreaValid = 0;
    m.Draw.ctx.Colors = &colors;
    // Bounds the cases whose settings multiply pixels or loop for long; they end in a work limit
    // error, which is compared like any other result.
    m.Draw.flow.WorkLimit = 2000;
  }
  test::RecordingHost host;
  Module m{host};
  TColorSettings colors{};
};

// Every choice comes from rng in a fixed order, so one seed gives both runs the same settings.
// Adding or moving a draw changes all the cases after it.
void Configure(TDrawContext& ctx, std::mt19937& rng, bool trace) {
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  ctx.LevelCount = static_cast<std::int16_t>(1 + pick(kEffectLevels));
  ctx.DetailTraceOn = trace ? 1 : 0;
  for (int i = 0; i < kEffectLevels; ++i) {
    ctx.LevelType[i] = static_cast<std::uint8_t>(kEffects[pick(kEffects.size())]);
    ctx.LevelPercent1[i] = static_cast<std::int16_t>(pick(9) - 2);
    ctx.LevelPercent2[i] = static_cast<std::int16_t>(pick(9) - 2);
    ctx.LevelPercent3[i] = static_cast<std::int16_t>(pick(14));
    ctx.LevelPercent4[i] = static_cast<std::int16_t>(pick(14));
    ctx.LevelPercent5[i] = static_cast<std::int16_t>(pick(3));
    // Plain levels most often, so that long runs of levels are reached.
    const bool plain = pick(3) != 0;
    ctx.LevelModType[i] = static_cast<std::uint8_t>(plain ? 0 : kModifiers[pick(kModifiers.size())]);
    ctx.LevelModValue[i] = static_cast<float>(pick(2001) - 1000) / 1000.0f;
    ctx.LevelObjectType[i] = static_cast<std::uint8_t>(plain ? 0 : kDestinations[pick(kDestinations.size())]);
    // Half the draws give the wide limits -1000 and 1000, the others small values near 0, so both
    // open and narrow ranges occur.
    ctx.LevelObjectVal1[i] = static_cast<std::int16_t>(pick(2) ? -1000 : pick(5) - 2);
    ctx.LevelObjectVal2[i] = static_cast<std::int16_t>(pick(2) ? 1000 : pick(5));
    // Reaches up to kEffectLevels + 1, so values past the last level are tried too.
    ctx.LevelObjectVal3[i] = static_cast<std::int16_t>(pick(kEffectLevels + 2));
    ctx.LevelObjectVal4[i] = static_cast<std::int16_t>(pick(4));
  }
}

// Everything a run leaves behind that the two orders of work must agree on.
struct Outcome {
  std::vector<std::uint8_t> canvas;
  std::vector<std::string> trace;
  std::array<int, 5> area;
  std::optional<ErrorKind> error;
  bool gotoActive;
  std::int16_t gotoLevel, gotoCount;
  std::int64_t levelCalls;
};

// Runs one seed with the given plot function. The generator that made the settings goes on to
// choose the pixels, so both functions get the same calls.
template <class Plot>
Outcome RunSweepCase(SweepModule& s, unsigned seed, bool trace, Plot plot) {
  std::mt19937 rng(seed);
  Configure(s.m.Draw.ctx, rng, trace);
  Outcome o{};
  try {
    // The six pixels share one module, so later ones meet the canvas and changed area left by
    // earlier ones. Alpha is 0, 100 or 200.
    for (int k = 0; k < 6; ++k) {
      const int x = static_cast<int>(rng() % SweepModule::kSide), y = static_cast<int>(rng() % SweepModule::kSide);
      const int alpha = static_cast<int>(rng() % 3) * 100;
      plot(s.m, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), std::int16_t{200},
           static_cast<std::int16_t>(10 * k), std::int16_t{30}, static_cast<std::int16_t>(alpha), 1, 0.0f);
    }
  } catch (const FactoryError& e) {
    // An error ends the remaining pixels, but what was drawn and counted up to then is still
    // collected, so both runs must also fail at the same point.
    o.error = e.kind();
  }
  for (int y = 0; y < SweepModule::kSide; ++y) {
    const std::uint8_t* row = s.m.canvas.PixelRow(0, y);
    o.canvas.insert(o.canvas.end(), row, row + 3 * SweepModule::kSide);
  }
  o.trace = s.host.trace;
  const Canvas& c = s.m.canvas;
  o.area = {c.ChangedAreaValid, c.MinX, c.MinY, c.MaxX, c.MaxY};
  const PixelFlowState& f = s.m.Draw.flow;
  o.gotoActive = f.GotoActive;
  o.gotoLevel = f.GotoLevel;
  o.gotoCount = f.GotoCount;
  o.levelCalls = f.LevelCalls;
  return o;
}

TEST(PipelineOrderSweep, TheLevelLoopGivesWhatNestedCallsPerLevelGive) {
  int withTrace = 0, withGoto = 0;
  for (unsigned seed = 1; seed <= 600; ++seed) {
    const bool trace = seed % 2 == 0;
    // New modules for every seed keep one case from affecting the next.
    SweepModule a, b;
    const Outcome reference = RunSweepCase(a, seed, trace, ReferencePlot);
    const Outcome loop = RunSweepCase(b, seed, trace, PlotWorkingPixel);
    ASSERT_EQ(loop.canvas, reference.canvas) << "seed " << seed;
    ASSERT_EQ(loop.trace, reference.trace) << "seed " << seed;
    ASSERT_EQ(loop.area, reference.area) << "seed " << seed;
    ASSERT_EQ(loop.error, reference.error) << "seed " << seed;
    ASSERT_EQ(loop.gotoActive, reference.gotoActive) << "seed " << seed;
    ASSERT_EQ(loop.gotoLevel, reference.gotoLevel) << "seed " << seed;
    ASSERT_EQ(loop.gotoCount, reference.gotoCount) << "seed " << seed;
    ASSERT_EQ(loop.levelCalls, reference.levelCalls) << "seed " << seed;
    // Counted on the reference run, to show that the random settings really produce traces and
    // loops; without that the comparisons could pass while never touching those paths.
    withTrace += !reference.trace.empty();
    withGoto += reference.gotoCount > 0;
  }
  // The sweep reaches the paths it is for.
  EXPECT_GT(withTrace, 100) << withTrace;
  EXPECT_GT(withGoto, 20) << withGoto;
}

}  // namespace
}  // namespace vm
