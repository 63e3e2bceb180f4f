// The screen filters per working pixel: a full 1024 x 768 "Filled Box" through
// one "Blur (I)" level and through one "Cell Automaton 8 Base" level, fed
// straight to the pipeline and through a whole drawing round. The canvas
// starts as a scatter of white cells on black so the automaton has live
// neighbours to count. Figures are working pixels per second. The paired
// benchmarks set a whole round of "Blur (I)" and of "Sharpen (I)" against the
// integer 3 x 3 box blur of reference_loops.h over a 24-bit image of the same
// size, and of the automaton against a plain life step of each channel.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "one_level_canvas.h"
#include "paired_ratio.h"
#include "reference_loops.h"

namespace vm {
namespace {

constexpr int kBlur = 31, kSharpen = 32, kCellAutomaton8 = 47;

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

// The reference image: the same scatter as the canvas.
ReferenceImage ScatteredImage() {
  ReferenceImage image(OneLevelCanvas::kWidth, OneLevelCanvas::kHeight);
  for (int y = 0; y < image.h; ++y)
    for (int x = 0; x < image.w; ++x)
      if ((x * 7 + y * 13) % 5 == 0) std::fill_n(&image.in[3 * (std::size_t(y) * image.w + x)], 3, 255);
  return image;
}

// One life step of each channel of the image: a byte above 127 is alive; 3
// live neighbours give birth, 2 or 3 keep a cell alive.
void LifeStep(ReferenceImage& image) {
  const int stride = 3 * image.w;
  for (int y = 1; y < image.h - 1; ++y) {
    const std::uint8_t *a = &image.in[std::size_t(y - 1) * stride], *b = a + stride, *c = b + stride;
    std::uint8_t* o = &image.out[std::size_t(y) * stride];
    for (int i = 3; i < stride - 3; ++i) {
      const int n = (a[i - 3] > 127) + (a[i] > 127) + (a[i + 3] > 127) + (b[i - 3] > 127) + (b[i + 3] > 127) +
                    (c[i - 3] > 127) + (c[i] > 127) + (c[i + 3] > 127);
      o[i] = (n == 3) | ((b[i] > 127) & (n == 2)) ? 255 : 0;
    }
  }
  benchmark::DoNotOptimize(image.out.data());
}

void BoxBlur(ReferenceImage& image) {
  image.BoxBlur();
  benchmark::DoNotOptimize(image.out.data());
}

void BM_BlurRoundVsReference(benchmark::State& state) {
  OneLevelCanvas f;
  SetBlur(f);
  ReferenceImage ref = ScatteredImage();
  RunPaired(
      state, PairedRatio::TimesReference, [&] { f.DrawCanvas(); }, [&] { BoxBlur(ref); });
}
BENCHMARK(BM_BlurRoundVsReference)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SharpenRoundVsReference(benchmark::State& state) {
  OneLevelCanvas f;
  ScatterCells(f);
  f.SetLevel(kSharpen, 0, 0, 0, 0, 0);
  ReferenceImage ref = ScatteredImage();
  RunPaired(
      state, PairedRatio::TimesReference, [&] { f.DrawCanvas(); }, [&] { BoxBlur(ref); });
}
BENCHMARK(BM_SharpenRoundVsReference)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CellAutomaton8BaseRoundVsReference(benchmark::State& state) {
  OneLevelCanvas f;
  SetLife(f);
  ReferenceImage ref = ScatteredImage();
  RunPaired(
      state, PairedRatio::TimesReference, [&] { f.DrawCanvas(); }, [&] { LifeStep(ref); });
}
BENCHMARK(BM_CellAutomaton8BaseRoundVsReference)->UseManualTime()->Unit(benchmark::kMillisecond);

// Blur with a second "No operation" level, and Blur on a "Filled Ellipse"
// (its pixels come as spans), each against the single-level filled box of
// the block path.
void BlurThroughTwoLevels(OneLevelCanvas& f) {
  SetBlur(f);
  f.factory->rec().Settings.Effect1Type[1] = 1;  // "No operation"
}
void BlurOnFilledEllipse(OneLevelCanvas& f) {
  SetBlur(f);
  f.factory->rec().Settings.DrawMode = 6;  // "Filled Ellipse"
}

template <void (*Configure)(OneLevelCanvas&)>
void BM_BlurRoundVsBlockPath(benchmark::State& state) {
  OneLevelCanvas f, block;
  Configure(f);
  SetBlur(block);
  RunPaired(
      state, PairedRatio::TimesReference, [&] { f.DrawCanvas(); }, [&] { block.DrawCanvas(); });
}
BENCHMARK(BM_BlurRoundVsBlockPath<BlurThroughTwoLevels>)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlurRoundVsBlockPath<BlurOnFilledEllipse>)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vm
