// The screen filters per working pixel: a full 1024 x 768 "Filled Box" through
// one "Blur (I)" level and through one "Cell Automaton 8 Base" level, fed
// straight to the pipeline and through a whole drawing round. The canvas
// starts as a scatter of white cells on black so the automaton has live
// neighbours to count. Figures are working pixels per second.

#include <benchmark/benchmark.h>

#include "draw/draw_round.h"
#include "effects/pipeline.h"
#include "engine/module.h"
#include "model/factory.h"
#include "platform/silent_host.h"

namespace vm {
namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kBlur = 31, kCellAutomaton8 = 47;
constexpr int kFilledBox = 7;

struct FilterModule {
  FilterModule() {
    module.canvas.CreateImageBuffer(0, kWidth, kHeight);
    module.Run();
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if ((x * 7 + y * 13) % 5 == 0) module.canvas.WritePixel(0, x, y, 255, 255, 255);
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
    s.DrawMode = kFilledBox;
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
  void DrawCanvas() { DrawRound(module, 0, 0, 0, 0, kWidth - 1, kHeight - 1, *factory, true, false); }

  SilentHost host;
  Module module{host};
  std::unique_ptr<TFactory> factory = MakeNewFactory();
};

void Report(benchmark::State& state) { state.SetItemsProcessed(state.iterations() * kWidth * kHeight); }

void SetBlur(FilterModule& f) { f.SetLevel(kBlur, 3, 0, 0, 0, 0); }
// Classic life: 3 neighbours give birth, threshold 127.
void SetLife(FilterModule& f) { f.SetLevel(kCellAutomaton8, 0, -255, 0, 127, 3); }

void BM_Blur(benchmark::State& state) {
  FilterModule f;
  SetBlur(f);
  for (auto _ : state) f.PlotCanvas();
  Report(state);
}
BENCHMARK(BM_Blur)->Unit(benchmark::kMillisecond);

void BM_BlurDrawRound(benchmark::State& state) {
  FilterModule f;
  SetBlur(f);
  for (auto _ : state) f.DrawCanvas();
  Report(state);
}
BENCHMARK(BM_BlurDrawRound)->Unit(benchmark::kMillisecond);

void BM_CellAutomaton8Base(benchmark::State& state) {
  FilterModule f;
  SetLife(f);
  for (auto _ : state) f.PlotCanvas();
  Report(state);
}
BENCHMARK(BM_CellAutomaton8Base)->Unit(benchmark::kMillisecond);

void BM_CellAutomaton8BaseDrawRound(benchmark::State& state) {
  FilterModule f;
  SetLife(f);
  for (auto _ : state) f.DrawCanvas();
  Report(state);
}
BENCHMARK(BM_CellAutomaton8BaseDrawRound)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vm
