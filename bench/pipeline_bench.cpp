// The level pipeline itself: a 256 x 256 block of working pixels fed straight
// to PlotWorkingPixel through ten "No operation" levels, first with no
// modifier or destination, then with "Add" and "wRGB Add" on every level, then
// through one "XY Add" level whose "Line" replot draws an 8-pixel pen line per
// pixel. Figures are working pixels per second. The paired benchmarks set the
// planned path against the reference dispatch on a 1024 x 768 canvas: pixels
// handed to level 1 one at a time with no level in use (as the fractal draw
// types hand them), and rows of pixels through no level, one and ten "No
// operation" levels; the counters give nanoseconds a pixel of each.

#include <benchmark/benchmark.h>

#include "effects/pipeline.h"
#include "paired_ratio.h"
#include "platform/silent_host.h"
#include "state/module.h"

namespace vm {
namespace {

constexpr int kSide = 256;
constexpr int kNoOperation = 1, kModAdd = 4, kWorkingAdd = 5, kXYAdd = 6, kLine = 1;

struct PipelineModule {
  explicit PipelineModule(int levels) {
    module.canvas.CreateImageBuffer(0, kSide, kSide);
    for (int i = 0; i < levels; ++i) module.Draw.ctx.LevelType[i] = kNoOperation;
    module.Draw.ctx.LevelCount = static_cast<std::int16_t>(levels);
  }
  void SetDestination(int level, int modType, float modValue, int objType, int v1, int v2, int v3) {
    TDrawContext& c = module.Draw.ctx;
    c.LevelModType[level] = static_cast<std::uint8_t>(modType);
    c.LevelModValue[level] = modValue;
    c.LevelObjectType[level] = static_cast<std::uint8_t>(objType);
    c.LevelObjectVal1[level] = static_cast<std::int16_t>(v1);
    c.LevelObjectVal2[level] = static_cast<std::int16_t>(v2);
    c.LevelObjectVal3[level] = static_cast<std::int16_t>(v3);
  }
  void Feed(benchmark::State& state) {
    for (auto _ : state)
      for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
          PlotWorkingPixel(module, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 200, 100, 50, 0, 1,
                           0.0f);
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
    state.counters["ns_per_level_call"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kSide * kSide * module.Draw.ctx.LevelCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
  SilentHost host;
  Module module{host};
};

void BM_TenPlainLevels(benchmark::State& state) {
  PipelineModule p(10);
  p.Feed(state);
}
BENCHMARK(BM_TenPlainLevels);

void BM_TenLevelsWithModifierAndDestination(benchmark::State& state) {
  PipelineModule p(10);
  for (int i = 0; i < 10; ++i) p.SetDestination(i, kModAdd, 0.001f, kWorkingAdd, 1, 1, 1);
  p.Feed(state);
}
BENCHMARK(BM_TenLevelsWithModifierAndDestination);

void BM_LineReplot(benchmark::State& state) {
  PipelineModule p(1);
  p.SetDestination(0, kModAdd, 1.0f, kXYAdd, 7, 3, kLine);
  p.Feed(state);
}
BENCHMARK(BM_LineReplot);

struct CanvasModule {
  static constexpr int kWidth = 1024, kHeight = 768;
  explicit CanvasModule(int levels) {
    module.canvas.CreateImageBuffer(0, kWidth, kHeight);
    for (int i = 0; i < levels; ++i) module.Draw.ctx.LevelType[i] = kNoOperation;
    module.Draw.ctx.LevelCount = static_cast<std::int16_t>(levels);
    PlanPipeline(module);
  }
  void Pixels(bool planned) {
    if (planned) {
      PlannedPixels pixels(module);
      for (int x = 0; x < kWidth; ++x)
        for (int y = 0; y < kHeight; ++y)
          pixels.Plot(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 200, 100, 50);
    } else {
      for (int x = 0; x < kWidth; ++x)
        for (int y = 0; y < kHeight; ++y)
          PlotWorkingPixel(module, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 200, 100, 50, 0, 1,
                           0.0f);
    }
  }
  void Rows(PipelinePath path) {
    for (int y = 0; y < kHeight; ++y)
      PlotWorkingSpan(module, 0, kWidth - 1, static_cast<std::int16_t>(y), 200, 100, 50, 0, 1, 0.0f, path);
  }
  static void PerPixel(benchmark::State& state, const PairedMedians& t) {
    state.counters["planned_ns_px"] = t.projectMs * 1.0e6 / (kWidth * kHeight);
    state.counters["reference_ns_px"] = t.referenceMs * 1.0e6 / (kWidth * kHeight);
  }
  SilentHost host;
  Module module{host};
};

void BM_EmptyPipelinePixelsPlannedVsReference(benchmark::State& state) {
  CanvasModule c(0);
  CanvasModule::PerPixel(state,
                         RunPaired(
                             state, PairedRatio::TimesReference, [&] { c.Pixels(true); }, [&] { c.Pixels(false); }));
}
BENCHMARK(BM_EmptyPipelinePixelsPlannedVsReference)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PlainLevelRowsPlannedVsReference(benchmark::State& state) {
  CanvasModule c(static_cast<int>(state.range(0)));
  CanvasModule::PerPixel(state, RunPaired(
                                    state, PairedRatio::TimesReference, [&] { c.Rows(PipelinePath::Planned); },
                                    [&] { c.Rows(PipelinePath::Reference); }));
}
BENCHMARK(BM_PlainLevelRowsPlannedVsReference)->Arg(0)->Arg(1)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vm
