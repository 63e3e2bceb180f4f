// The noise textures per working pixel: a full 1024 x 768 "Filled Box"
// through one "Turbulence (F)" level of 6 octaves, fed straight to the
// pipeline and through a whole drawing round, with "fBm (F)" at 10 octaves
// and "Spectral Synth. (F)" beside it. Figures are working pixels per second.

#include <benchmark/benchmark.h>

#include "draw/draw_round.h"
#include "effects/pipeline.h"
#include "engine/module.h"
#include "model/factory.h"
#include "platform/silent_host.h"

namespace vm {
namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kTurbulence = 39, kSpectral = 42, kFbm = 43;

struct NoiseModule {
  NoiseModule() {
    module.canvas.CreateImageBuffer(0, kWidth, kHeight);
    module.Run();  // fills the standard noise table
    TFactoryRecord& rec = factory->rec();
    TDrawContext& c = module.Draw.ctx;
    AttachFactoryBlocks(c, rec);
    c.LevelCount = 1;
    rec.Colors.ColorLifeLength = rec.Colors.ColorLifeCountdown = 200;  // a round colour without a reset
  }
  // Level 1 as the given kind, both in the record (for a drawing round) and in
  // the draw context (for feeding the pipeline directly).
  void SetLevel(int kind, std::int16_t p1, std::int16_t p2, std::int16_t p3, std::int16_t p4, std::int16_t p5) {
    TFactorySettings& s = factory->rec().Settings;
    s.Effect1Type[0] = static_cast<std::uint8_t>(kind);
    s.Effect1Percent1.value[0] = p1;
    s.Effect1Percent2.value[0] = p2;
    s.Effect1Percent3.value[0] = p3;
    s.Effect1Percent4.value[0] = p4;
    s.Effect1Percent5.value[0] = p5;
    s.DrawMode = 7;  // "Filled Box"
    TDrawContext& c = module.Draw.ctx;
    c.LevelType[0] = static_cast<std::uint8_t>(kind);
    c.LevelPercent1[0] = p1;
    c.LevelPercent2[0] = p2;
    c.LevelPercent3[0] = p3;
    c.LevelPercent4[0] = p4;
    c.LevelPercent5[0] = p5;
  }
  void PlotCanvas() {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        PlotWorkingPixel(module, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 200, 100, 50, 0, 1, 0.0f);
  }
  SilentHost host;
  Module module{host};
  std::unique_ptr<TFactory> factory = MakeNewFactory();
};

void Report(benchmark::State& state) { state.SetItemsProcessed(state.iterations() * kWidth * kHeight); }

void BM_TurbulenceSixOctaves(benchmark::State& state) {
  NoiseModule n;
  n.SetLevel(kTurbulence, 120, 80, 6, 10, 10);
  for (auto _ : state) n.PlotCanvas();
  Report(state);
}
BENCHMARK(BM_TurbulenceSixOctaves)->Unit(benchmark::kMillisecond);

void BM_TurbulenceSixOctavesDrawRound(benchmark::State& state) {
  NoiseModule n;
  n.SetLevel(kTurbulence, 120, 80, 6, 10, 10);
  for (auto _ : state) DrawRound(n.module, 0, 0, 0, 0, kWidth - 1, kHeight - 1, *n.factory, true, false);
  Report(state);
}
BENCHMARK(BM_TurbulenceSixOctavesDrawRound)->Unit(benchmark::kMillisecond);

void BM_FbmTenOctaves(benchmark::State& state) {
  NoiseModule n;
  n.SetLevel(kFbm, 120, 80, 500, 1900, 10);
  for (auto _ : state) n.PlotCanvas();
  Report(state);
}
BENCHMARK(BM_FbmTenOctaves)->Unit(benchmark::kMillisecond);

void BM_SpectralSynthesis(benchmark::State& state) {
  NoiseModule n;
  n.SetLevel(kSpectral, 120, 80, 1000, 0, 0);
  for (auto _ : state) n.PlotCanvas();
  Report(state);
}
BENCHMARK(BM_SpectralSynthesis)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vm
