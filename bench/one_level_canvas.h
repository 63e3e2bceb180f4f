#pragma once
// Benchmark fixture: a running 1024 x 768 module and one "Filled Box" factory
// whose level 1 is the effect under test, set both in the record (for a whole
// drawing round) and in the draw context (for feeding the pipeline directly).
// Figures are working pixels per second.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "draw/draw_round.h"
#include "effects/pipeline.h"
#include "state/module.h"
#include "model/factory.h"
#include "platform/silent_host.h"
#include "engine/run_commands.h"

namespace vm {

class OneLevelCanvas {
 public:
  static constexpr int kWidth = 1024, kHeight = 768;

  OneLevelCanvas() {
    module.canvas.CreateImageBuffer(0, kWidth, kHeight);
    RunModule(module);  // fills the standard noise table
    TFactoryRecord& rec = factory->rec();
    AttachFactoryBlocks(module.Draw.ctx, rec);
    module.Draw.ctx.LevelCount = 1;
    rec.Colors.ColorLifeLength = rec.Colors.ColorLifeCountdown = 200;  // a round colour without a reset
  }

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

  // The level's destination control and its values V1..V2 (V3, V4 zero).
  void SetDestination(std::uint8_t kind, std::int16_t v1, std::int16_t v2) {
    TFactorySettings& s = factory->rec().Settings;
    s.Effect1ObjectType[0] = kind;
    s.Effect1ObjectVal1.value[0] = v1;
    s.Effect1ObjectVal2.value[0] = v2;
    TDrawContext& c = module.Draw.ctx;
    c.LevelObjectType[0] = kind;
    c.LevelObjectVal1[0] = v1;
    c.LevelObjectVal2[0] = v2;
  }

  // Every pixel of the canvas straight into the pipeline.
  void PlotCanvas() {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        PlotWorkingPixel(module, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 200, 100, 50, 0, 1, 0.0f);
  }
  // The same pixels through a whole drawing round of the factory.
  void DrawCanvas() { DrawRound(module, 0, 0, 0, 0, kWidth - 1, kHeight - 1, *factory, true, false); }

  static void Report(benchmark::State& state) { state.SetItemsProcessed(state.iterations() * kWidth * kHeight); }

  SilentHost host;
  Module module{host};
  std::unique_ptr<TFactory> factory = MakeNewFactory();
};

}  // namespace vm
