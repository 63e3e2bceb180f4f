// The noise textures per working pixel: a full 1024 x 768 "Filled Box"
// through one "Turbulence (F)" level of 6 octaves, fed straight to the
// pipeline and through a whole drawing round, with "fBm (F)" at 10 octaves
// and "Spectral Synth. (F)" beside it. Figures are working pixels per second.

#include "one_level_canvas.h"

namespace vm {
namespace {

constexpr int kTurbulence = 39, kSpectral = 42, kFbm = 43;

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

}  // namespace
}  // namespace vm
