// The per-round engine work outside drawing: the summed magnetic pull (taken
// twice per round) and the value-control groups of a factory with animated
// settings.

#include <benchmark/benchmark.h>

#include "engine/magnetics.h"
#include "state/module.h"
#include "engine/value_controls.h"
#include "model/factory.h"
#include "platform/silent_host.h"
#include "effects/magnetic_pull.h"

namespace {

// n magnets on channel 1, spread over a 640 x 480 canvas.
void AddMagnets(vm::Module& m, int n) {
  for (int i = 0; i < n; ++i) {
    m.FactoryList.push_back(vm::MakeNewFactory());
    vm::TFactory& f = *m.FactoryList.back();
    // The steps 37 and 53 share no factor with 640 and 480, so positions do not repeat for the
    // counts used here; magnet 18 wraps to Left 26 (666 % 640).
    f.Left = (i * 37) % 640;
    f.Top = (i * 53) % 480;
    vm::TFactoryRecord& r = f.rec();
    r.Settings.IsActive = 1;
    r.Settings.LifeOnLeft = 1;
    r.Magnetics.Channel.value = 1;
    r.Magnetics.Strength.value = 5;
    // Odd magnets get 200 and even ones 0, so the run with one magnet measures only the 0 case
    // while larger runs mix both.
    r.Magnetics.FadeDistance.value = static_cast<std::int16_t>(i % 2 ? 200 : 0);
    r.Magnetics.MagLifeOnLeft = 1;
  }
}

void BM_MagneticPull(benchmark::State& state) {
  vm::SilentHost host;
  vm::Module m{host};
  AddMagnets(m, static_cast<int>(state.range(0)));
  std::int16_t x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(vm::MagneticPull(m, x, 240, 1, 100));
    // Moves the sampled point each call; 637 wraps to 4, and as 7 and 640 share no factor, all 640
    // columns are visited before one repeats.
    x = static_cast<std::int16_t>((x + 7) % 640);
  }
  // Counts magnets, not calls, so the rates for 1, 10 and 100 magnets compare directly.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MagneticPull)->Arg(1)->Arg(10)->Arg(100);

// Every control-point and draw parameter animated by a ramp.
void BM_ValueGroups(benchmark::State& state) {
  vm::SilentHost host;
  vm::Module m{host};
  m.canvas.CreateImageBuffer(0, 640, 480);
  m.FactoryList.push_back(vm::MakeNewFactory());
  vm::TFactory& f = *m.FactoryList.back();
  vm::TValueControl ramp{};
  ramp.ValueChangeType = 3;
  ramp.Parm2 = 100;
  ramp.Parm3 = 17;
  for (vm::TControlPointSettings& p : f.rec().Point) {
    p.LocX.control = p.LocY.control = p.VelocityX.control = p.VelocityY.control = ramp;
    p.MinVelocityX.control = p.MaxVelocityX.control = p.PathCorrMix.control = ramp;
  }
  vm::TFactorySettings& s = f.rec().Settings;
  s.DrawStrength1.control = s.DrawStrength2.control = s.DrawStrength3.control = ramp;
  // These controls are arrays with one entry per level, so each level needs its own copy of the
  // ramp.
  for (int level = 0; level < vm::kEffectLevels; ++level) {
    s.Effect1Type[level] = 2;
    s.Effect1Percent1.control[level] = s.Effect1FuncResultModVal.control[level] = ramp;
  }
  std::int32_t cycle = 0;
  for (auto _ : state) {
    // One iteration covers all five groups at the same cycle number, so the reported time is their
    // sum.
    for (vm::ValueGroup g : {vm::ValueGroup::Magnetics, vm::ValueGroup::General, vm::ValueGroup::ControlPoints,
                             vm::ValueGroup::DrawAndEffects, vm::ValueGroup::Colors})
      vm::UpdateValueGroup(m, f, g, cycle);
    ++cycle;
  }
}
BENCHMARK(BM_ValueGroups);

}  // namespace
