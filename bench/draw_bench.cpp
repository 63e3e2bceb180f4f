// Drawing rounds: working pixels per second of a full-canvas "Filled Box"
// through 0, 1 and 3 effect levels, and cycles per second of a module of the
// eight plain shapes. The paired benchmark sets the round through one
// "No operation" level against the same round with no level, in the same
// process, and reports the difference per pixel: the cost of one level call.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "draw/draw_round.h"
#include "model/factory.h"
#include "paired_ratio.h"
#include "platform/silent_host.h"
#include "state/module.h"

namespace vm {
namespace {

constexpr int kWidth = 1024, kHeight = 768;

struct BenchModule {
  BenchModule() { module.canvas.CreateImageBuffer(0, kWidth, kHeight); }
  TFactory& AddFactory(int drawMode) {
    module.FactoryList.push_back(MakeNewFactory());
    TFactory& f = *module.FactoryList.back();
    TColorSettings& c = f.rec().Colors;
    for (int i = 0; i < kColorArraySize; ++i) c.ColorArray[i] = 0x00102030u + static_cast<Colour>(i);
    c.ColorLifeLength = c.ColorLifeCountdown = 200;
    f.rec().Settings.DrawMode = static_cast<std::uint8_t>(drawMode);
    return f;
  }
  SilentHost host;
  Module module{host};
};

void BM_FilledBoxCanvas(benchmark::State& state) {
  BenchModule b;
  TFactory& f = b.AddFactory(7);  // "Filled Box"
  const int levels = static_cast<int>(state.range(0));
  for (int i = 0; i < levels; ++i) f.rec().Settings.Effect1Type[i] = 1;  // "No operation"
  for (auto _ : state) DrawRound(b.module, 0, 0, 0, 0, kWidth - 1, kHeight - 1, f, true, false);
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
  state.counters["levels"] = levels;
}
BENCHMARK(BM_FilledBoxCanvas)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_NoOperationLevelVsNoLevel(benchmark::State& state) {
  BenchModule one, none;
  TFactory& withLevel = one.AddFactory(7);
  withLevel.rec().Settings.Effect1Type[0] = 1;  // "No operation"
  TFactory& plain = none.AddFactory(7);
  const PairedMedians t = RunPaired(
      state, PairedRatio::TimesReference,
      [&] { DrawRound(one.module, 0, 0, 0, 0, kWidth - 1, kHeight - 1, withLevel, true, false); },
      [&] { DrawRound(none.module, 0, 0, 0, 0, kWidth - 1, kHeight - 1, plain, true, false); });
  state.counters["ns_per_level_call"] = (t.projectMs - t.referenceMs) * 1.0e6 / (kWidth * kHeight);
  state.counters["no_level_ns_per_px"] = t.referenceMs * 1.0e6 / (kWidth * kHeight);
}
BENCHMARK(BM_NoOperationLevelVsNoLevel)->UseManualTime()->Unit(benchmark::kMillisecond);

// Two factories of each shape at different places and sizes, outlines with a
// pen of width 3, one group mirrored both ways; one round each per cycle.
void BM_ShapeModuleCycle(benchmark::State& state) {
  BenchModule b;
  struct Placed {
    TFactory* f;
    std::int16_t x1, y1, x2, y2;
  };
  std::vector<Placed> placed;
  for (int copy = 0; copy < 2; ++copy) {
    for (int mode = 1; mode <= 8; ++mode) {
      TFactory& f = b.AddFactory(mode);
      TFactorySettings& s = f.rec().Settings;
      s.DrawStrength1.value = 3;
      s.MirrorHorz = s.MirrorVert = static_cast<std::uint8_t>(copy);
      const int x = 40 + 110 * (mode - 1), y = 60 + 300 * copy;
      placed.push_back({&f, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                        static_cast<std::int16_t>(x + 60 + 10 * mode), static_cast<std::int16_t>(y + 40 + 20 * copy)});
    }
  }
  for (auto _ : state) {
    for (const Placed& p : placed) DrawRound(b.module, 0, 0, p.x1, p.y1, p.x2, p.y2, *p.f, true, false);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["factories"] = static_cast<double>(placed.size());
}
BENCHMARK(BM_ShapeModuleCycle)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vm
