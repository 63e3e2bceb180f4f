// The cached texture effects against their plain forms: the same bits (or
// the same error) at every pixel, over parameter sweeps with zeros and
// extremes, scans in rows and in columns, coordinates off the canvas and far
// apart enough to share cache slots, and parameters that change between
// pixels and between levels.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "effects/effect_table.h"
#include "effects/level_call_fixture.h"
#include "effects/noise_textures.h"
#include "engine/run_commands.h"

namespace vm {
namespace {

enum Kind { kTurbulence = 39, kSpectral = 42, kFbm = 43, kContour = 53 };

struct Outcome {
  std::uint32_t bits = 0;
  std::optional<ErrorKind> error;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  float f;
  std::memcpy(&f, &o.bits, sizeof f);
  return o.error ? os << "error " << static_cast<int>(*o.error) : os << f;
}

struct TextureCase {
  int kind, p1, p2, p3, p4, p5;
  const char* p6;
};

// Zero and extreme scales, octave counts and offsets of each texture.
const std::vector<TextureCase> kCases = {
    {kTurbulence, 120, 80, 6, 10, 10, ""},
    {kTurbulence, 1, 1, 12, 0, 0, ""},  // beyond the cached octaves, and the invalid float far from the origin
    {kTurbulence, 3, 7, 10, -32768, 32767, ""},
    {kTurbulence, -5, 32767, 3, 5, -7, "500 250"},
    {kTurbulence, 32767, -32768, 40, 0, 0, ""},
    {kTurbulence, 9, 9, 0, 0, 0, ""},
    {kTurbulence, 9, 9, -3, 0, 0, ""},
    {kTurbulence, 0, 9, 3, 0, 0, ""},
    {kFbm, 120, 80, 500, 1900, 10, ""},
    {kFbm, 7, 9, -2000, 500, 20, ""},
    {kFbm, -3, 5, 0, 0, 4, ""},
    {kFbm, 1, 1, 300, 32767, 10, ""},  // the gap takes p out of range within the octaves
    {kFbm, 11, 13, 32767, -32768, 10, "100"},
    {kFbm, 11, 13, 1000, -1500, 0, ""},
    {kFbm, 10, 0, 500, 500, 3, ""},
    {kSpectral, 120, 80, 1000, 0, 0, ""},
    {kSpectral, 4, 8, 1000, 600, 0, "-4"},
    {kSpectral, 1, -1, 32767, -32768, 32767, "20"},  // more steps than cached
    {kSpectral, 30, 20, 400, 300, 200, "3"},
    {kSpectral, -32768, 32767, -400, 32767, -32768, "-10"},
    {kSpectral, 4, 8, 1000, 0, 0, "2000000000"},  // ends as NaN
    {kSpectral, 0, 8, 1000, 0, 0, ""},
    {kContour, 10, 10, 6, 20, 0, ""},
    {kContour, 7, 3, 1, 13, 250, ""},
    {kContour, -3, 5, 15, 7, -1500, ""},
    {kContour, 1, 32767, 4, 3, 32767, ""},
    {kContour, -32768, -1, 9, 3, -32768, "1 7"},
    {kContour, 3, 2, 0, 0, 100, "2 3 100 200 300 400 500 600"},
    {kContour, 0, 10, 6, 20, 0, ""},
    {kContour, 10, 10, 6, 0, 0, ""},
};

class NoiseTextureCaches : public test::LevelCallFixture {
 protected:
  NoiseTextureCaches() {
    RunModule(m);  // the standard table
    RegisterPlainNoiseTextureEffects(plain_);
  }

  void Set(const TextureCase& k, int level = 1) { SetKind(k.kind, k.p1, k.p2, k.p3, k.p4, k.p5, k.p6, level); }

  Outcome Run(EffectFn fn, int x, int y, int level) {
    auto w = [](int v) { return static_cast<std::int16_t>(v); };
    LevelCall c{m, ctx(), level, level - 1, w(x), w(y), 10, 20, 30, 0, 0.0f};
    try {
      fn(c);
    } catch (const FactoryError& e) {
      return {0, e.kind()};
    }
    std::uint32_t bits;
    std::memcpy(&bits, &c.FuncResult, sizeof bits);
    return {bits, std::nullopt};
  }

  // The plain and the cached form at one pixel; the plain one runs first, so
  // a custom table is built by it and read by both.
  void ExpectSame(int x, int y, int level = 1) {
    const int kind = ctx().LevelType[level - 1];
    const Outcome expected = Run(plain_.fn[kind], x, y, level);
    ASSERT_EQ(Run(Effects().fn[kind], x, y, level), expected)
        << kEffectNames[kind] << " P1..P5 " << ctx().LevelPercent1[level - 1] << " " << ctx().LevelPercent2[level - 1]
        << " " << ctx().LevelPercent3[level - 1] << " " << ctx().LevelPercent4[level - 1] << " "
        << ctx().LevelPercent5[level - 1] << " at " << x << ", " << y << " level " << level;
  }

  EffectTable plain_;
};

// Rows then columns of an odd-sized area reaching off the canvas on all
// sides, and coordinates 2048 apart (the same cache slot, another key) and at
// the ends of the 16-bit range.
TEST_F(NoiseTextureCaches, SweepsGiveThePlainBits) {
  for (const TextureCase& k : kCases) {
    Set(k);
    ctx().NoiseTableBuilt = 0;  // each case builds its own table
    for (int y = -3; y < 20; ++y)
      for (int x = -4; x < 37; ++x) ExpectSame(x, y);
    for (int x = -4; x < 37; x += 3)
      for (int y = -3; y < 20; ++y) ExpectSame(x, y);
    for (const int x : {5, 2053, -2043, 4101, 32767, -32768, 5})
      for (const int y : {7, 2055, -32768, 32767, 7}) ExpectSame(x, y);
    if (HasFailure()) return;
  }
}

// A new set of parameters at every pixel (as animated or tied values may
// give), so each pixel finds the slots of its column and row filled for other
// parameters; each pixel runs twice, with two values of P4 (fBm's gap: the
// same start value with another factor).
TEST_F(NoiseTextureCaches, ParametersChangingBetweenPixels) {
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 23; ++x)
      for (const int p4 : {x, 1 + x % 5}) {
        const TextureCase& k = kCases[(x * 7 + y * 3) % kCases.size()];
        Set({k.kind, k.p1 + x % 3, k.p2 - y % 2, k.p3, k.p4 + p4, k.p5, k.p6});
        ExpectSame(x, y);
        if (HasFailure()) return;
      }
}

// Two levels of one texture with other parameters, taking turns at every
// pixel, and the same level changing its kind.
TEST_F(NoiseTextureCaches, LevelsTakingTurns) {
  Set({kTurbulence, 20, 10, 6, 3, 1, ""}, 1);
  Set({kTurbulence, 21, 10, 8, 3, 2, ""}, 2);
  Set({kFbm, 20, 10, 500, 1900, 10, ""}, 3);
  Set({kSpectral, 20, 10, 1000, 0, 0, ""}, 4);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 30; ++x)
      for (int level = 1; level <= 4; ++level) ExpectSame(x, y, level);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 30; ++x) {
      const TextureCase& k = (x + y) % 2 ? kCases[0] : kCases[8];
      Set(k);
      ExpectSame(x, y);
      if (HasFailure()) return;
    }
}

// A new drawing round with other parameters, or another pattern size for
// "Contour Tiles" under the same scales, reuses nothing of the last; each
// set comes round twice, after the others have filled the slots.
TEST_F(NoiseTextureCaches, ParametersChangingBetweenRounds) {
  const std::vector<TextureCase> rounds = {{kTurbulence, 20, 10, 6, 3, 1, ""}, {kTurbulence, 21, 10, 7, 3, 1, ""},
                                           {kFbm, 20, 10, 500, 1900, 10, ""},  {kFbm, 20, 10, 500, 1700, 10, ""},
                                           {kContour, 4, 4, 6, 20, 0, ""},     {kContour, 4, 4, 0, 0, 0, "3 4 1 2 3"},
                                           {kContour, 4, 4, 0, 0, 0, "7 2"}};
  for (int round = 0; round < 2 * static_cast<int>(rounds.size()); ++round) {
    Set(rounds[round % rounds.size()]);
    ctx().NoiseTableBuilt = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x) ExpectSame(x, y);
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace vm
