#pragma once
// A module with a canvas and one new factory, for the engine's tests that call
// one engine function directly.

#include <gtest/gtest.h>

#include "state/module.h"
#include "model/factory.h"
#include "support/recording_host.h"

namespace vm::test {

struct EngineFixture : ::testing::Test {
  explicit EngineFixture(int width = 200, int height = 100) {
    module.canvas.CreateImageBuffer(0, width, height);
    module.FactoryList.push_back(MakeNewFactory());
  }
  TFactory& factory(std::size_t i = 0) { return *module.FactoryList[i]; }
  TControlPointSettings& point(int i) { return factory().rec().Point[i]; }
  // Puts the marker so that the factory position is (x, y).
  void PlaceFactory(TFactory& f, int x, int y) {
    f.Left = module.DrawBoxLeft + x;
    f.Top = module.DrawBoxTop + y;
  }

  RecordingHost host;
  Module module{host};
};

// A value control of the given type and parameters.
inline TValueControl Control(std::uint8_t type, std::int16_t min = 0, std::int16_t max = 0, std::int16_t cycles = 0,
                             const char* text = "") {
  TValueControl c{};
  c.ValueChangeType = type;
  c.Parm1 = min;
  c.Parm2 = max;
  c.Parm3 = cycles;
  c.Parm4.set(text);
  return c;
}

}  // namespace vm::test
