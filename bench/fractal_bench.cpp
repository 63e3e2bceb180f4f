// Rounds of the costly draw types on a full-size canvas: "Mandelbrot" and
// "Julia Set" at 1024 x 768 (every pixel through the pipeline with no levels
// in use), "Sphere" of diameter 300, and the Mandelbrot counts alone on the
// plain and the threaded path.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "draw/draw_types.h"
#include "draw/escape_time.h"
#include "draw/fractal_numbers.h"
#include "state/module.h"
#include "model/factory.h"
#include "platform/silent_host.h"

namespace vm {
namespace {

struct Bench {
  Bench() {
    module.canvas.CreateImageBuffer(0, 1024, 768);
    TFactoryRecord& rec = factory->rec();
    TDrawContext& ctx = module.Draw.ctx;
    AttachFactoryBlocks(ctx, rec);
    ctx.ClipRight = 1023;
    ctx.ClipBottom = 767;
    rec.Colors.Life.value = 3;
    for (int k = 0; k < kColorArraySize; ++k) rec.Colors.ColorArray[k] = 0x00010203u * k;
  }
  void Params(int s1, int s2, int s3, const std::string& s6) {
    TFactorySettings& s = factory->rec().Settings;
    s.DrawStrength1.value = static_cast<std::int16_t>(s1);
    s.DrawStrength2.value = static_cast<std::int16_t>(s2);
    s.DrawStrength3.value = static_cast<std::int16_t>(s3);
    s.DrawStrength6.set(s6);
  }
  void Round(int type, int x1, int y1, int x2, int y2) {
    DrawCall call{module,
                  module.Draw.ctx,
                  static_cast<std::int16_t>(x1),
                  static_cast<std::int16_t>(y1),
                  static_cast<std::int16_t>(x2),
                  static_cast<std::int16_t>(y2),
                  200,
                  100,
                  50};
    DrawTypes().fn[type](call);
  }
  SilentHost host;
  Module module{host};
  std::unique_ptr<TFactory> factory = MakeNewFactory();
};

void BM_Mandelbrot1024x768(benchmark::State& state) {
  Bench b;
  b.Params(16000, 16000, 0, "");
  for (auto _ : state) b.Round(35, 0, 0, 1024, 768);
  state.SetItemsProcessed(state.iterations() * 1024 * 768);
}
BENCHMARK(BM_Mandelbrot1024x768)->Unit(benchmark::kMillisecond);

void BM_JuliaSet1024x768(benchmark::State& state) {
  Bench b;
  b.Params(16000, 16000, 0, "0.11030 -0.67030");
  for (auto _ : state) b.Round(36, 0, 0, 1024, 768);
  state.SetItemsProcessed(state.iterations() * 1024 * 768);
}
BENCHMARK(BM_JuliaSet1024x768)->Unit(benchmark::kMillisecond);

void BM_Sphere300(benchmark::State& state) {
  Bench b;
  b.Params(1, 0, 0, "");
  for (auto _ : state) b.Round(9, 100, 100, 400, 400);
}
BENCHMARK(BM_Sphere300)->Unit(benchmark::kMillisecond);

// The counts of the Mandelbrot round alone, without the pipeline.
void BM_MandelbrotCounts(benchmark::State& state) {
  const CountPath path = state.range(0) ? CountPath::Parallel : CountPath::Plain;
  const double d = 3.0 * 0.75 / 1024, left = 1.5 - 2.25 - 3.0 * 0.75 / 2, top = 1.5 - 1.5 - 3.0 * 0.75 / 2;
  const CycleCancel noDeadline;
  long sum = 0;
  for (auto _ : state) {
    ForEachEscapeCount(
        1024, 768, [&](int c, int r) { return EscapeCount(0.0, 0.0, c * d + left, r * d + top); },
        [&](int, int, int n) { sum += n; }, noDeadline, path);
  }
  benchmark::DoNotOptimize(sum);
  state.SetLabel(state.range(0) ? "parallel" : "plain");
}
BENCHMARK(BM_MandelbrotCounts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vm
