#pragma once
// A module with a small canvas and one factory whose record blocks the draw
// context points to, as a draw round would leave it. Tests set the levels by
// hand, plot working pixels and look at the canvas.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "effects/effect_table.h"
#include "effects/numeric_helpers.h"
#include "effects/pipeline.h"
#include "state/module.h"
#include "model/factory.h"
#include "support/recording_host.h"

namespace vm::test {

using Positions = std::set<std::pair<int, int>>;

struct Params5 {
  std::int16_t P1 = 0, P2 = 0, P3 = 0, P4 = 0, P5 = 0;
};

class EffectFixture : public ::testing::Test {
 protected:
  EffectFixture() { UseCanvas(40, 40); }

  // A fresh black canvas and a draw context for one round of the factory.
  void UseCanvas(int width, int height) {
    module.canvas.CreateImageBuffer(0, width, height);
    module.canvas.ClearImageBuffer(0, 0, 0, 0);
    TDrawContext& c = ctx();
    c = TDrawContext{};
    TFactoryRecord& rec = factory->rec();
    AttachFactoryBlocks(c, rec);
    c.CentreX = static_cast<std::int16_t>(width / 2);
    c.CentreY = static_cast<std::int16_t>(height / 2);
    c.ClipRight = static_cast<std::int16_t>(width - 1);
    c.ClipBottom = static_cast<std::int16_t>(height - 1);
  }

  TDrawContext& ctx() { return module.Draw.ctx; }

  // Level `level` (1..10) runs effect `kind` with P1..P5 (and P6); the levels
  // in use end there, so the pixels it passes on or makes are written next.
  void SetLevel(int level, int kind, Params5 p = {}, const std::string& p6 = "") {
    const int i = level - 1;
    TDrawContext& c = ctx();
    c.LevelType[i] = static_cast<std::uint8_t>(kind);
    c.LevelPercent1[i] = p.P1;
    c.LevelPercent2[i] = p.P2;
    c.LevelPercent3[i] = p.P3;
    c.LevelPercent4[i] = p.P4;
    c.LevelPercent5[i] = p.P5;
    factory->rec().Settings.Effect1Percent6[i].set(p6);
    c.LevelCount = static_cast<std::int16_t>(level);
  }

  // Working colours are 16-bit: a channel may lie outside 0..255.
  void Plot(int x, int y, Rgb16 colour = {255, 255, 255}, int alpha = 0) {
    PlotWorkingPixel(module, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), colour.r, colour.g, colour.b,
                     static_cast<std::int16_t>(alpha), 1, 0.0f);
  }

  RGB At(int x, int y, int buffer = 0) const { return module.canvas.ReadPixel(buffer, x, y); }
  void Put(int x, int y, RGB colour) { module.canvas.WritePixel(0, x, y, colour.r, colour.g, colour.b); }
  void Fill(RGB colour) { module.canvas.ClearImageBuffer(0, colour.r, colour.g, colour.b); }

  // The positions of every pixel that is not black.
  Positions Lit() const {
    Positions lit;
    for (int y = 0; y < module.canvas.CanvasHeight; ++y)
      for (int x = 0; x < module.canvas.CanvasWidth; ++x)
        if (At(x, y) != RGB{}) lit.insert({x, y});
    return lit;
  }

  // Runs the effect of level 1 alone on a working pixel and returns the call.
  LevelCall RunEffect(int x, int y, Rgb16 colour = {255, 255, 255}, int alpha = 0) {
    LevelCall c{module,
                ctx(),
                1,
                0,
                static_cast<std::int16_t>(x),
                static_cast<std::int16_t>(y),
                colour.r,
                colour.g,
                colour.b,
                static_cast<std::int16_t>(alpha),
                0.0f};
    Effects().fn[ctx().LevelType[0]](c);
    return c;
  }

  RecordingHost host;
  Module module{host};
  std::unique_ptr<TFactory> factory = MakeNewFactory();
};

}  // namespace vm::test
