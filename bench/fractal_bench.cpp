// Rounds of the costly draw types on a full-size canvas: "Mandelbrot",
// "Julia Set" and "Time Escape Fractal" at 1024 x 768 (every pixel through
// the pipeline with no levels in use), "Sphere" of diameter 300, and the
// Mandelbrot counts alone on the plain and the threaded path. The paired
// benchmarks set the Mandelbrot and Julia rounds, their lanes alone, and the
// threaded count pass, against the two-vector AVX2 escape loop of
// reference_loops.h, on one thread or on a spinning pool of a thread for
// every usable processor.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "draw/draw_types.h"
#include "draw/escape_lanes.h"
#include "draw/escape_time.h"
#include "draw/fractal_numbers.h"
#include "model/factory.h"
#include "paired_ratio.h"
#include "platform/silent_host.h"
#include "reference_loops.h"
#include "state/module.h"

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

void BM_TimeEscape1024x768(benchmark::State& state) {
  Bench b;
  b.Params(16000, 16000, 1, "EFERDFESAAEF");
  for (auto _ : state) b.Round(32, 0, 0, 1023, 767);
  state.SetItemsProcessed(state.iterations() * 1024 * 768);
}
BENCHMARK(BM_TimeEscape1024x768)->Unit(benchmark::kMillisecond);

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

// The 1024 x 768 view of the rounds above (S1 = S2 = 16000, S3 = 0).
ReferenceView RoundView(bool julia) {
  return {1.5 + (julia ? -1.5 : -2.25) - 1.125, -1.125, 2.25 / 1024, 2.25 / 768, julia};
}

void PairedEscapeRound(benchmark::State& state, bool julia) {
  if (!__builtin_cpu_supports("avx2")) return state.SkipWithError("the reference loop needs AVX2");
  Bench b;
  b.Params(16000, 16000, 0, julia ? "0.11030 -0.67030" : "");
  const ReferenceView v = RoundView(julia);
  std::vector<std::uint8_t> counts(1024 * 768);
  RunPaired(
      state, PairedRatio::RateOfReference, [&] { b.Round(julia ? 36 : 35, 0, 0, 1024, 768); },
      [&] { ReferenceCountRows(v, 0, 768, counts.data()); });
  state.counters["iterations_M"] = SumOfCounts(counts) / 1.0e6;
}
void BM_MandelbrotRoundVsAvx2(benchmark::State& state) { PairedEscapeRound(state, false); }
BENCHMARK(BM_MandelbrotRoundVsAvx2)->UseManualTime()->Unit(benchmark::kMillisecond);
void BM_JuliaRoundVsAvx2(benchmark::State& state) { PairedEscapeRound(state, true); }
BENCHMARK(BM_JuliaRoundVsAvx2)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole round (count pass and pipeline) on the usable processors, against
// the reference loop on a spinning pool of as many threads (wall clock).
void PairedEscapeRoundThreaded(benchmark::State& state, bool julia) {
  if (!__builtin_cpu_supports("avx2")) return state.SkipWithError("the reference loop needs AVX2");
  Bench b;
  b.Params(16000, 16000, 0, julia ? "0.11030 -0.67030" : "");
  const ReferenceView v = RoundView(julia);
  SpinningPool pool(UsableThreads());
  std::vector<std::uint8_t> counts(1024 * 768);
  RunPaired(
      state, PairedRatio::RateOfReference, [&] { b.Round(julia ? 36 : 35, 0, 0, 1024, 768); },
      [&] { ReferenceCountThreaded(pool, v, counts.data()); }, PairedClock::Wall);
  state.counters["threads"] = pool.size();
}
void BM_MandelbrotRoundVsAvx2Threads(benchmark::State& state) { PairedEscapeRoundThreaded(state, false); }
BENCHMARK(BM_MandelbrotRoundVsAvx2Threads)->UseManualTime()->Unit(benchmark::kMillisecond);
void BM_JuliaRoundVsAvx2Threads(benchmark::State& state) { PairedEscapeRoundThreaded(state, true); }
BENCHMARK(BM_JuliaRoundVsAvx2Threads)->UseManualTime()->Unit(benchmark::kMillisecond);

// The lanes alone on the counts of either round, on one thread, in the
// rounds' order (down the columns), against the reference loop.
void PairedEscapeCounts(benchmark::State& state, bool julia) {
  if (!__builtin_cpu_supports("avx2")) return state.SkipWithError("the reference loop needs AVX2");
  const ReferenceView v = RoundView(julia);
  std::vector<double> x(1024 * 768), y(1024 * 768), cr(1024 * 768, julia ? v.cr : 0.0), ci(1024 * 768, v.ci);
  for (int c = 0; c < 1024; ++c)
    for (int r = 0; r < 768; ++r) {
      x[c * 768 + r] = c * v.dx + v.left;
      y[c * 768 + r] = r * v.dy + v.top;
    }
  const std::vector<double> zero(1024 * 768, 0.0);
  auto pointsFrom = [&](int k) {
    return julia ? EscapePoints{x.data() + k, y.data() + k, cr.data() + k, ci.data() + k}
                 : EscapePoints{zero.data() + k, zero.data() + k, x.data() + k, y.data() + k};
  };
  const EscapeLanes lanes = BestEscapeLanes();
  std::vector<std::uint8_t> counts(1024 * 768), reference(1024 * 768);
  RunPaired(
      state, PairedRatio::RateOfReference,
      [&] {
        for (int k = 0; k < 1024 * 768; k += 256) EscapeCounts(lanes, pointsFrom(k), 256, counts.data() + k);
      },
      [&] { ReferenceCountRows(v, 0, 768, reference.data()); });
  benchmark::DoNotOptimize(counts.data());
}
void BM_MandelbrotCountsVsAvx2(benchmark::State& state) { PairedEscapeCounts(state, false); }
BENCHMARK(BM_MandelbrotCountsVsAvx2)->UseManualTime()->Unit(benchmark::kMillisecond);
void BM_JuliaCountsVsAvx2(benchmark::State& state) { PairedEscapeCounts(state, true); }
BENCHMARK(BM_JuliaCountsVsAvx2)->UseManualTime()->Unit(benchmark::kMillisecond);

// The threaded count pass of the Mandelbrot round (its lanes on the threads
// of the count pass) against the reference loop on as many threads.
void BM_MandelbrotCountPassVsAvx2Threads(benchmark::State& state) {
  if (!__builtin_cpu_supports("avx2")) return state.SkipWithError("the reference loop needs AVX2");
  const ReferenceView v = RoundView(false);
  SpinningPool pool(UsableThreads());
  const CycleCancel noDeadline;
  const EscapeLanes lanes = BestEscapeLanes();
  std::vector<std::uint8_t> counts(1024 * 768);
  long sum = 0;
  RunPaired(
      state, PairedRatio::RateOfReference,
      [&] {
        ForEachFilledCount(
            1024, 768,
            [&](std::int64_t first, int n, std::uint8_t* out) {
              std::vector<double> zero(n, 0.0), cr(n), ci(n);
              ForEachColumnRun(first, n, 768, [&](int column, int row, std::int64_t k, int length) {
                for (int r = 0; r < length; ++r) {
                  cr[k + r] = column * v.dx + v.left;
                  ci[k + r] = (row + r) * v.dy + v.top;
                }
              });
              EscapeCounts(lanes, {zero.data(), zero.data(), cr.data(), ci.data()}, n, out);
            },
            [&](int, int, int n) { sum += n; }, noDeadline);
      },
      [&] { ReferenceCountThreaded(pool, v, counts.data()); }, PairedClock::Wall);
  benchmark::DoNotOptimize(sum);
  state.counters["threads"] = pool.size();
}
BENCHMARK(BM_MandelbrotCountPassVsAvx2Threads)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vm
