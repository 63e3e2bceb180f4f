#pragma once
// A module with a small canvas and one new factory whose blocks the draw
// context points at, filled by hand as a round would (no levels in use), so a
// test calls one draw type directly on one rectangle.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "draw/draw_types.h"
#include "state/module.h"
#include "model/errors.h"
#include "model/factory.h"
#include "support/recording_host.h"
#include "support/traced_points.h"

namespace vm::test {

constexpr RGB kRound{17, 34, 51};
constexpr Colour kHighlight = 0x00977586;  // r 134, g 117, b 151

template <class Host = RecordingHost>
struct DrawTypeFixtureOf : ::testing::Test {
  DrawTypeFixtureOf() {
    UseCanvas(24, 24);
    TColorSettings& c = factory->rec().Colors;
    c.Hilight = kHighlight;
    c.Life.value = 1;
    for (int k = 0; k < kColorArraySize; ++k) c.ColorArray[k] = 0x00010000u * k + 0x00000100u * (k + 1) + 50u;
  }

  void UseCanvas(int w, int h) {
    module.canvas.CreateImageBuffer(0, w, h);
    TDrawContext& ctx = module.Draw.ctx;
    TFactoryRecord& rec = factory->rec();
    ctx = TDrawContext{};
    AttachFactoryBlocks(ctx, rec);
    ctx.LevelCount = 0;
    ctx.PenWidth = 1;
    ctx.ClipRight = static_cast<std::int16_t>(w - 1);
    ctx.ClipBottom = static_cast<std::int16_t>(h - 1);
  }

  TFactorySettings& settings() { return factory->rec().Settings; }
  TColorSettings& colors() { return factory->rec().Colors; }

  void SetParams(int s1, int s2 = 0, int s3 = 0, int s4 = 0, int s5 = 0, const std::string& s6 = {}) {
    settings().DrawStrength1.value = static_cast<std::int16_t>(s1);
    settings().DrawStrength2.value = static_cast<std::int16_t>(s2);
    settings().DrawStrength3.value = static_cast<std::int16_t>(s3);
    settings().DrawStrength4.value = static_cast<std::int16_t>(s4);
    settings().DrawStrength5.value = static_cast<std::int16_t>(s5);
    settings().DrawStrength6.set(s6);
  }

  // Runs draw type `type` on one rectangle in the given round colour; returns
  // the call as the type left it (rectangle, end flags).
  DrawCall Draw(int type, int x1, int y1, int x2, int y2, RGB colour = kRound) {
    DrawCall call{module,
                  module.Draw.ctx,
                  static_cast<std::int16_t>(x1),
                  static_cast<std::int16_t>(y1),
                  static_cast<std::int16_t>(x2),
                  static_cast<std::int16_t>(y2),
                  colour.r,
                  colour.g,
                  colour.b};
    DrawTypes().fn[type](call);
    return call;
  }

  // The error the draw raises, if any.
  std::optional<FactoryError> ErrorOf(int type, int x1, int y1, int x2, int y2) {
    try {
      Draw(type, x1, y1, x2, y2);
    } catch (const FactoryError& e) {
      return e;
    }
    return std::nullopt;
  }
  std::optional<ErrorKind> ErrorKindOf(int type, int x1, int y1, int x2, int y2) {
    const std::optional<FactoryError> e = ErrorOf(type, x1, y1, x2, y2);
    return e ? std::optional<ErrorKind>(e->kind()) : std::nullopt;
  }

  // Every working pixel of one draw, in plotting order (from the detail trace).
  Points PlotsOf(int type, int x1, int y1, int x2, int y2) {
    module.Draw.ctx.DetailTraceOn = 1;
    host.trace.clear();
    Draw(type, x1, y1, x2, y2);
    module.Draw.ctx.DetailTraceOn = 0;
    return TracedPoints(host.trace);
  }

  // Entry k of the colour table the fixture fills: red 50, green k + 1, blue k.
  static RGB TableEntry(int k) { return {50, static_cast<std::uint8_t>(k + 1), static_cast<std::uint8_t>(k)}; }

  RGB Pixel(int x, int y, int buffer = 0) const { return module.canvas.ReadPixel(buffer, x, y); }

  // The canvas pixels that are not black, row by row.
  Points LitPixels() const {
    Points p;
    for (int y = 0; y < module.canvas.CanvasHeight; ++y)
      for (int x = 0; x < module.canvas.CanvasWidth; ++x)
        if (!(Pixel(x, y) == RGB{})) p.emplace_back(x, y);
    return p;
  }

  // Gives every pixel of a buffer a colour of its own.
  void FillPattern(int buffer) {
    for (int y = 0; y < module.canvas.CanvasHeight; ++y)
      for (int x = 0; x < module.canvas.CanvasWidth; ++x)
        module.canvas.WritePixel(buffer, x, y, static_cast<std::uint8_t>(x + 1), static_cast<std::uint8_t>(y + 1), 7);
  }

  void Fill(int buffer, RGB c) { module.canvas.ClearImageBuffer(buffer, c.r, c.g, c.b); }

  // The changed area a fresh canvas gets from one box, so the canvas's own
  // rules for the area do not enter the comparison.
  static CanvasRect AreaOf(int x1, int y1, int x2, int y2) {
    Canvas c;
    c.ExtendChangedArea(x1, y1, x2, y2);
    return {c.MinX, c.MinY, c.MaxX, c.MaxY};
  }
  CanvasRect ChangedArea() const {
    return {module.canvas.MinX, module.canvas.MinY, module.canvas.MaxX, module.canvas.MaxY};
  }

  Host host;
  Module module{host};
  std::unique_ptr<TFactory> factory = MakeNewFactory();
};

using DrawTypeFixture = DrawTypeFixtureOf<>;

inline bool SameRect(const CanvasRect& a, const CanvasRect& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

}  // namespace vm::test
