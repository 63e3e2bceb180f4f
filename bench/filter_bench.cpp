// The screen filters per working pixel: a full 1024 x 768 "Filled Box" through
// one "Blur (I)" level and through one "Cell Automaton 8 Base" level, fed
// straight to the pipeline and through a whole drawing round. The canvas
// starts as a scatter of white cells on black so the automaton has live
// neighbours to count. Figures are working pixels per second. The paired
// benchmarks set a whole round against a plain 3 x 3 loop over a byte image
// of the same size (a blur, a sharpen, a life step of each channel).

#include <algorithm>
#include <cstdint>
#include <vector>

#include "one_level_canvas.h"
#include "paired_ratio.h"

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

// A W x H image of 3 bytes per pixel, the same scatter as the canvas, and a
// second image the reference loops write into.
struct ReferenceImage {
  static constexpr int kW = OneLevelCanvas::kWidth, kH = OneLevelCanvas::kHeight, kStride = 3 * kW;
  ReferenceImage() : in(kStride * kH), out(kStride * kH) {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if ((x * 7 + y * 13) % 5 == 0)
          in[y * kStride + 3 * x] = in[y * kStride + 3 * x + 1] = in[y * kStride + 3 * x + 2] = 255;
  }
  // out = the 3 x 3 weighted sum of in, limited to 0..255, over the interior.
  void Convolve(const float (&k)[9]) {
    for (int y = 1; y < kH - 1; ++y) {
      const std::uint8_t *a = &in[(y - 1) * kStride], *b = &in[y * kStride], *c = &in[(y + 1) * kStride];
      std::uint8_t* o = &out[y * kStride];
      for (int i = 3; i < kStride - 3; ++i) {
        const float s = a[i - 3] * k[0] + a[i] * k[1] + a[i + 3] * k[2] + b[i - 3] * k[3] + b[i] * k[4] +
                        b[i + 3] * k[5] + c[i - 3] * k[6] + c[i] * k[7] + c[i + 3] * k[8];
        o[i] = static_cast<std::uint8_t>(std::min(std::max(s, 0.0f), 255.0f));
      }
    }
    benchmark::DoNotOptimize(out.data());
  }
  // One life step of each channel: a byte above 127 is alive; 3 live
  // neighbours give birth, 2 or 3 keep a cell alive.
  void LifeStep() {
    for (int y = 1; y < kH - 1; ++y) {
      const std::uint8_t *a = &in[(y - 1) * kStride], *b = &in[y * kStride], *c = &in[(y + 1) * kStride];
      std::uint8_t* o = &out[y * kStride];
      for (int i = 3; i < kStride - 3; ++i) {
        const int n = (a[i - 3] > 127) + (a[i] > 127) + (a[i + 3] > 127) + (b[i - 3] > 127) + (b[i + 3] > 127) +
                      (c[i - 3] > 127) + (c[i] > 127) + (c[i + 3] > 127);
        o[i] = (n == 3) | ((b[i] > 127) & (n == 2)) ? 255 : 0;
      }
    }
    benchmark::DoNotOptimize(out.data());
  }
  std::vector<std::uint8_t> in, out;
};

void BM_BlurRoundVsReference(benchmark::State& state) {
  OneLevelCanvas f;
  SetBlur(f);
  ReferenceImage ref;
  const float k[9] = {0.03f, 0.09f, 0.03f, 0.09f, 0.52f, 0.09f, 0.03f, 0.09f, 0.03f};
  RunPaired(
      state, PairedRatio::TimesReference, [&] { f.DrawCanvas(); }, [&] { ref.Convolve(k); });
}
BENCHMARK(BM_BlurRoundVsReference)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SharpenRoundVsReference(benchmark::State& state) {
  OneLevelCanvas f;
  ScatterCells(f);
  f.SetLevel(kSharpen, 0, 0, 0, 0, 0);
  ReferenceImage ref;
  const float k[9] = {0, -1, 0, -1, 5, -1, 0, -1, 0};
  RunPaired(
      state, PairedRatio::TimesReference, [&] { f.DrawCanvas(); }, [&] { ref.Convolve(k); });
}
BENCHMARK(BM_SharpenRoundVsReference)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CellAutomaton8BaseRoundVsReference(benchmark::State& state) {
  OneLevelCanvas f;
  SetLife(f);
  ReferenceImage ref;
  RunPaired(
      state, PairedRatio::TimesReference, [&] { f.DrawCanvas(); }, [&] { ref.LifeStep(); });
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
