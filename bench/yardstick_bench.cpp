// The reference loops of the paired benchmarks timed alone, on the views and
// images of the tuned loops they stand for: the two-vector AVX2 escape loop
// over the square-pixel Mandelbrot view [-2.25, 0.75) x [-1.125, 1.125) and
// Julia view [-1.5, 1.5) x [-1.125, 1.125) (c = 0.11030 - 0.67030i) of a
// 1024 x 768 canvas, on one thread and on every usable processor; the integer
// 3 x 3 box blur of a 1024 x 768 x 24-bit image. Run under
// taskset beside the tuned loops on the same core: a reference is a fair
// yardstick only within 10 % of its tuned loop.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "reference_loops.h"

namespace vm {
namespace {

const ReferenceView kMandelbrotSquare{-2.25, -1.125, 3.0 / 1024, 2.25 / 768, false};
const ReferenceView kJuliaSquare{-1.5, -1.125, 3.0 / 1024, 2.25 / 768, true};

void BM_EscapeReference(benchmark::State& state) {
  if (!__builtin_cpu_supports("avx2")) return state.SkipWithError("the reference loop needs AVX2");
  const ReferenceView& v = state.range(0) ? kJuliaSquare : kMandelbrotSquare;
  std::vector<std::uint8_t> counts(1024 * 768);
  for (auto _ : state) ReferenceCountRows(v, 0, 768, counts.data());
  state.counters["iterations_M"] = SumOfCounts(counts) / 1.0e6;
  state.SetLabel(state.range(0) ? "Julia" : "Mandelbrot");
}
BENCHMARK(BM_EscapeReference)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_EscapeReferenceThreaded(benchmark::State& state) {
  if (!__builtin_cpu_supports("avx2")) return state.SkipWithError("the reference loop needs AVX2");
  const ReferenceView& v = state.range(0) ? kJuliaSquare : kMandelbrotSquare;
  std::vector<std::uint8_t> counts(1024 * 768);
  SpinningPool pool(UsableThreads());
  for (auto _ : state) ReferenceCountThreaded(pool, v, counts.data());
  state.counters["iterations_M"] = SumOfCounts(counts) / 1.0e6;
  state.counters["threads"] = pool.size();
  state.SetLabel(state.range(0) ? "Julia" : "Mandelbrot");
}
BENCHMARK(BM_EscapeReferenceThreaded)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_BoxBlurReference(benchmark::State& state) {
  ReferenceImage image(1024, 768);
  std::uint32_t s = 12345;
  for (std::uint8_t& b : image.in) {
    s = s * 1664525u + 1013904223u;
    b = static_cast<std::uint8_t>(s >> 24);
  }
  for (auto _ : state) {
    image.BoxBlur();
    benchmark::DoNotOptimize(image.out.data());
  }
}
BENCHMARK(BM_BoxBlurReference)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vm
