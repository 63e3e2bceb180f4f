#pragma once
// A module with a small canvas and one new factory whose round colour is a
// known table entry, for tests of the drawing round and the draw types. The
// pipeline's detail trace gives every working pixel in the order it was
// plotted, duplicates included.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "draw/draw_round.h"
#include "state/module.h"
#include "model/factory.h"
#include "support/recording_host.h"
#include "support/traced_points.h"

namespace vm::test {

constexpr Colour kRoundColour = 0x00332211;  // r 0x11, g 0x22, b 0x33

struct DrawFixture : ::testing::Test {
  DrawFixture() {
    UseCanvas(12, 8);
    TColorSettings& c = factory->rec().Colors;
    c.ColorLifeLength = 200;
    c.ColorLifeCountdown = 200;  // index 0
    c.ColorArray[0] = kRoundColour;
  }

  void UseCanvas(int w, int h) { module.canvas.CreateImageBuffer(0, w, h); }
  TFactorySettings& settings() { return factory->rec().Settings; }

  void Round(int x1, int y1, int x2, int y2, bool trackChangedArea = true) {
    DrawRound(module, 0, 0, static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1), static_cast<std::int16_t>(x2),
              static_cast<std::int16_t>(y2), *factory, trackChangedArea, false);
  }

  // Every working pixel of one round of the given draw type, in plotting order.
  Points PlotsOf(int drawMode, int x1, int y1, int x2, int y2, int penWidth = 1) {
    settings().DrawMode = static_cast<std::uint8_t>(drawMode);
    settings().DrawStrength1.value = static_cast<std::int16_t>(penWidth);
    module.Header.DetailTrace = 1;
    host.trace.clear();
    Round(x1, y1, x2, y2);
    return TracedPoints();
  }

  Points TracedPoints() const { return test::TracedPoints(host.trace); }

  // The changed area the canvas holds, and the one that extending a fresh
  // canvas by the given boxes gives (so the canvas's own margin does not matter).
  struct Area {
    int minX, minY, maxX, maxY;
    friend bool operator==(const Area&, const Area&) = default;
  };
  Area ChangedArea() const {
    const Canvas& c = module.canvas;
    return {c.MinX, c.MinY, c.MaxX, c.MaxY};
  }
  static Area AreaOf(const std::vector<CanvasRect>& boxes) {
    Canvas c;
    for (const CanvasRect& b : boxes) c.ExtendChangedArea(b.x1, b.y1, b.x2, b.y2);
    return {c.MinX, c.MinY, c.MaxX, c.MaxY};
  }

  // The canvas pixels that are not black, row by row.
  Points LitPixels() const {
    Points p;
    for (int y = 0; y < module.canvas.CanvasHeight; ++y)
      for (int x = 0; x < module.canvas.CanvasWidth; ++x)
        if (!(module.canvas.ReadPixel(0, x, y) == RGB{})) p.emplace_back(x, y);
    return p;
  }

  RecordingHost host;
  Module module{host};
  std::unique_ptr<TFactory> factory = MakeNewFactory();
};

}  // namespace vm::test
