// The cached texture effects feeding every destination control: a level
// whose effect is the cached form and one whose effect is the plain form,
// each followed by the same modifier and destination, leave the same canvas,
// working pixel and errors, pixel after pixel in row order. The destinations
// that move the pixel replot it into a second level running the same
// texture, so the caches also see pixels arrive between the first level's
// own, at other coordinates.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "effects/effect_table.h"
#include "effects/level_call_fixture.h"
#include "effects/modifiers_destinations.h"
#include "effects/noise_textures.h"
#include "engine/run_commands.h"

namespace vm {
namespace {

struct PixelOutcome {
  std::int16_t x, y, r, g, b, alpha;
  std::uint32_t resultBits;
  bool consumed;
  std::optional<ErrorKind> error;
  bool operator==(const PixelOutcome&) const = default;
};

struct SweepOutcome {
  std::vector<PixelOutcome> pixels;
  std::vector<std::uint8_t> canvas;
  bool operator==(const SweepOutcome&) const = default;
};

struct TextureLevel {
  int kind, p1, p2, p3, p4, p5;
};

// Turbulence, Spectral Synth. and fBm at scales where F spans its range.
const TextureLevel kTextures[] = {
    {39, 12, 8, 6, 10, 10}, {42, 12, 8, 1000, 500, 500}, {43, 12, 8, 500, 1900, 10}, {39, 3, 5, 9, 0, 0}};

class TextureDestinationsSweep : public test::LevelCallFixture {
 protected:
  static constexpr int kSide = 16;

  TextureDestinationsSweep() {
    RunModule(m);  // the standard noise table
    UseCanvas(kSide, kSide);
    ctx().Colors = &colors_;
    for (int i = 0; i < kColorArraySize; ++i)
      colors_.ColorArray[i] = static_cast<Colour>((i * 37 % 256) | ((i * 11 % 256) << 8) | ((255 - i) << 16));
    m.Draw.flow.WorkLimit = 1000;
    RegisterPlainNoiseTextureEffects(plain_);
  }

  // Level 1 (and level 2, which moved pixels enter) run the texture, level 1
  // with the destination kind and its values.
  void Configure(const TextureLevel& t, int destination, int modifier) {
    for (int level = 1; level <= 2; ++level) SetKind(t.kind, t.p1, t.p2, t.p3, t.p4, t.p5, "", level);
    ctx().LevelModType[0] = static_cast<std::uint8_t>(modifier);
    ctx().LevelModValue[0] = 0.25f;
    ctx().LevelObjectType[0] = static_cast<std::uint8_t>(destination);
    ctx().LevelObjectVal1[0] = 150;
    ctx().LevelObjectVal2[0] = 700;
    ctx().LevelObjectVal3[0] = 2;
    ctx().LevelObjectVal4[0] = 90;
  }

  // Every pixel of the canvas through level 1 with the given form of the
  // texture, then its modifier and destination, from a canvas painted alike.
  SweepOutcome Sweep(const EffectTable& table) {
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x)
        Put(x, y, {static_cast<std::uint8_t>(x * 10), static_cast<std::uint8_t>(y * 10), 77});
    SweepOutcome o;
    for (int y = -2; y < kSide + 2; ++y)
      for (int x = -2; x < kSide + 2; ++x) {
        auto w = [](int v) { return static_cast<std::int16_t>(v); };
        LevelCall c{m, ctx(), 1, 0, w(x), w(y), w(40 + x), w(200 - y), w(90), w(x % 3 * 60), 0.0f};
        StartWorkingPixel(m.Draw.flow);
        std::optional<ErrorKind> error;
        try {
          table.fn[ctx().LevelType[0]](c);
          ApplyModifierAndDestination(c);
        } catch (const FactoryError& e) {
          error = e.kind();
        }
        std::uint32_t bits;
        std::memcpy(&bits, &c.FuncResult, sizeof bits);
        o.pixels.push_back({c.x, c.y, c.r, c.g, c.b, c.alpha, bits, c.Consumed, error});
      }
    for (int y = 0; y < kSide; ++y) {
      const std::uint8_t* row = m.canvas.PixelRow(0, y);
      o.canvas.insert(o.canvas.end(), row, row + 3 * kSide);
    }
    return o;
  }

  EffectTable plain_;
  TColorSettings colors_{};
};

TEST_F(TextureDestinationsSweep, EveryDestinationGetsThePlainFormsBytes) {
  for (const TextureLevel& t : kTextures)
    for (int destination = 0; destination < kDestinationKinds; ++destination)
      for (const int modifier : {0, 16}) {
        Configure(t, destination, modifier);
        const SweepOutcome expected = Sweep(plain_);
        ASSERT_TRUE(Sweep(Effects()) == expected)
            << kEffectNames[t.kind] << " destination " << destination << " modifier " << modifier;
      }
}

}  // namespace
}  // namespace vm
