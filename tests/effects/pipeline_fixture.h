#pragma once
// A module with a small black canvas and a hand-filled draw context, for
// driving the pipeline, the destinations and the replot without a draw round.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/modifiers_destinations.h"
#include "effects/pipeline.h"
#include "state/module.h"
#include "support/recording_host.h"

namespace vm::test {

struct PipelineFixture : ::testing::Test {
  static constexpr int kWidth = 16, kHeight = 12;

  PipelineFixture() {
    m.canvas.CreateImageBuffer(0, kWidth, kHeight);
    m.canvas.ChangedAreaValid = 0;
    ctx().Colors = &colors;
    for (int i = 0; i < kColorArraySize; ++i) colors.ColorArray[i] = 0x010203u * static_cast<Colour>(i);
  }

  TDrawContext& ctx() { return m.Draw.ctx; }
  PixelFlowState& flow() { return m.Draw.flow; }

  // Level n (1-based): effect kind, modifier kind and amount, destination.
  void SetLevel(int n, int type, int modType = 0, float modValue = 0.0f, int objType = 0, int v1 = 0, int v2 = 0,
                int v3 = 0, int v4 = 0) {
    const int i = n - 1;
    ctx().LevelType[i] = static_cast<std::uint8_t>(type);
    ctx().LevelModType[i] = static_cast<std::uint8_t>(modType);
    ctx().LevelModValue[i] = modValue;
    ctx().LevelObjectType[i] = static_cast<std::uint8_t>(objType);
    ctx().LevelObjectVal1[i] = static_cast<std::int16_t>(v1);
    ctx().LevelObjectVal2[i] = static_cast<std::int16_t>(v2);
    ctx().LevelObjectVal3[i] = static_cast<std::int16_t>(v3);
    ctx().LevelObjectVal4[i] = static_cast<std::int16_t>(v4);
  }

  RGB At(int x, int y) const { return m.canvas.ReadPixel(0, x, y); }

  // The positions of every non-black pixel, row by row.
  std::vector<std::pair<int, int>> LitPixels() const {
    std::vector<std::pair<int, int>> lit;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (!(At(x, y) == RGB{})) lit.emplace_back(x, y);
    return lit;
  }

  // A level call of level n for the pixel, as PlotWorkingPixel starts it.
  LevelCall Call(int n, std::int16_t x, std::int16_t y, std::int16_t r, std::int16_t g, std::int16_t b,
                 std::int16_t alpha = 0, float prev = 0.0f) {
    return LevelCall{m, ctx(), n, n - 1, x, y, r, g, b, alpha, prev};
  }

  std::vector<std::string>& Trace() { return host.trace; }

  RecordingHost host;
  Module m{host};
  TColorSettings colors{};
};

}  // namespace vm::test
