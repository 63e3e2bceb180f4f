// The noise textures per working pixel: a full 1024 x 768 "Filled Box"
// through one "Turbulence (F)" level of 6 octaves, fed straight to the
// pipeline and through a whole drawing round, with "fBm (F)" at 10 octaves,
// "Spectral Synth. (F)" and "Contour Tiles" beside it. Figures are working pixels per second.
// The paired benchmarks set a round of a texture against a loop of 20
// cosines per pixel (32-bit cosf for Turbulence, double cos for Spectral
// Synth., whose five steps take four cosines each), and a round whose level
// sends the texture to a destination against the same round without one.

#include <cmath>

#include "one_level_canvas.h"
#include "paired_ratio.h"

namespace vm {
namespace {

constexpr int kTurbulence = 39, kSpectral = 42, kFbm = 43, kContourTiles = 53;
constexpr std::uint8_t kIndexMixFromWorking = 33;

void BM_TurbulenceSixOctaves(benchmark::State& state) {
  OneLevelCanvas n;
  n.SetLevel(kTurbulence, 120, 80, 6, 10, 10);
  for (auto _ : state) n.PlotCanvas();
  OneLevelCanvas::Report(state);
}
BENCHMARK(BM_TurbulenceSixOctaves)->Unit(benchmark::kMillisecond);

void BM_TurbulenceSixOctavesDrawRound(benchmark::State& state) {
  OneLevelCanvas n;
  n.SetLevel(kTurbulence, 120, 80, 6, 10, 10);
  for (auto _ : state) n.DrawCanvas();
  OneLevelCanvas::Report(state);
}
BENCHMARK(BM_TurbulenceSixOctavesDrawRound)->Unit(benchmark::kMillisecond);

void BM_FbmTenOctaves(benchmark::State& state) {
  OneLevelCanvas n;
  n.SetLevel(kFbm, 120, 80, 500, 1900, 10);
  for (auto _ : state) n.PlotCanvas();
  OneLevelCanvas::Report(state);
}
BENCHMARK(BM_FbmTenOctaves)->Unit(benchmark::kMillisecond);

void BM_SpectralSynthesis(benchmark::State& state) {
  OneLevelCanvas n;
  n.SetLevel(kSpectral, 120, 80, 1000, 0, 0);
  for (auto _ : state) n.PlotCanvas();
  OneLevelCanvas::Report(state);
}
BENCHMARK(BM_SpectralSynthesis)->Unit(benchmark::kMillisecond);

void BM_ContourTiles(benchmark::State& state) {
  OneLevelCanvas n;
  n.SetLevel(kContourTiles, 40, 30, 6, 20, 100);
  for (auto _ : state) n.PlotCanvas();
  OneLevelCanvas::Report(state);
}
BENCHMARK(BM_ContourTiles)->Unit(benchmark::kMillisecond);

// Twenty cosines of a phase that changes with the pixel, summed, over the canvas.
template <class Real>
void TwentyCosinesPerPixel() {
  Real total = 0;
  for (int y = 0; y < OneLevelCanvas::kHeight; ++y)
    for (int x = 0; x < OneLevelCanvas::kWidth; ++x) {
      const Real u = static_cast<Real>(x) * Real(0.01) + static_cast<Real>(y) * Real(0.003);
      Real s = 0;
      for (int i = 0; i < 20; ++i) s += std::cos(u * static_cast<Real>(i + 1));
      total += s;
    }
  benchmark::DoNotOptimize(total);
}

void BM_TurbulenceRoundVsTwentyCosf(benchmark::State& state) {
  OneLevelCanvas n;
  n.SetLevel(kTurbulence, 120, 80, 6, 10, 10);
  RunPaired(
      state, PairedRatio::TimesReference, [&] { n.DrawCanvas(); }, [] { TwentyCosinesPerPixel<float>(); });
}
BENCHMARK(BM_TurbulenceRoundVsTwentyCosf)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SpectralSynthesisRoundVsTwentyCos(benchmark::State& state) {
  OneLevelCanvas n;
  n.SetLevel(kSpectral, 120, 80, 1000, 0, 0);
  RunPaired(
      state, PairedRatio::TimesReference, [&] { n.DrawCanvas(); }, [] { TwentyCosinesPerPixel<double>(); });
}
BENCHMARK(BM_SpectralSynthesisRoundVsTwentyCos)->UseManualTime()->Unit(benchmark::kMillisecond);

// A destination that uses the texture's result ("wRGB Index Mix", as in the
// clouds example) against the same level with none: the round with it
// over the round without it.
void DestinationAgainstNone(benchmark::State& state, int kind, std::int16_t p3) {
  OneLevelCanvas with, without;
  with.SetLevel(kind, 120, 80, p3, 500, 500);
  with.SetDestination(kIndexMixFromWorking, 199, 700);
  without.SetLevel(kind, 120, 80, p3, 500, 500);
  RunPaired(
      state, PairedRatio::TimesReference, [&] { with.DrawCanvas(); }, [&] { without.DrawCanvas(); });
}

void BM_TurbulenceIndexMixVsNone(benchmark::State& state) { DestinationAgainstNone(state, kTurbulence, 6); }
BENCHMARK(BM_TurbulenceIndexMixVsNone)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SpectralSynthesisIndexMixVsNone(benchmark::State& state) { DestinationAgainstNone(state, kSpectral, 1000); }
BENCHMARK(BM_SpectralSynthesisIndexMixVsNone)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vm
