// The screen filters per working pixel: a full 1024 x 768 "Filled Box" through
// one "Blur (I)" level and through one "Cell Automaton 8 Base" level, fed
// straight to the pipeline and through a whole drawing round. The canvas
// starts as a scatter of white cells on black so the automaton has live
// neighbours to count. Figures are working pixels per second.

#include "one_level_canvas.h"

namespace vm {
namespace {

constexpr int kBlur = 31, kCellAutomaton8 = 47;

// A scatter of white cells on black, so the automaton has live neighbours to count.
void ScatterCells(OneLevelCanvas& f) {
  for (int y = 0; y < OneLevelCanvas::kHeight; ++y)
    for (int x = 0; x < OneLevelCanvas::kWidth; ++x)
      if ((x * 7 + y * 13) % 5 == 0) f.module.canvas.WritePixel(0, x, y, 255, 255, 255);
}

void SetBlur(OneLevelCanvas& f) {
  ScatterCells(f);
  f.SetLevel(kBlur, 3, 0, 0, 0, 0);
}
// Classic life: 3 neighbours give birth, threshold 127.
void SetLife(OneLevelCanvas& f) {
  ScatterCells(f);
  f.SetLevel(kCellAutomaton8, 0, -255, 0, 127, 3);
}

void BM_Blur(benchmark::State& state) {
  OneLevelCanvas f;
  SetBlur(f);
  for (auto _ : state) f.PlotCanvas();
  OneLevelCanvas::Report(state);
}
BENCHMARK(BM_Blur)->Unit(benchmark::kMillisecond);

void BM_BlurDrawRound(benchmark::State& state) {
  OneLevelCanvas f;
  SetBlur(f);
  for (auto _ : state) f.DrawCanvas();
  OneLevelCanvas::Report(state);
}
BENCHMARK(BM_BlurDrawRound)->Unit(benchmark::kMillisecond);

void BM_CellAutomaton8Base(benchmark::State& state) {
  OneLevelCanvas f;
  SetLife(f);
  for (auto _ : state) f.PlotCanvas();
  OneLevelCanvas::Report(state);
}
BENCHMARK(BM_CellAutomaton8Base)->Unit(benchmark::kMillisecond);

void BM_CellAutomaton8BaseDrawRound(benchmark::State& state) {
  OneLevelCanvas f;
  SetLife(f);
  for (auto _ : state) f.DrawCanvas();
  OneLevelCanvas::Report(state);
}
BENCHMARK(BM_CellAutomaton8BaseDrawRound)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vm
