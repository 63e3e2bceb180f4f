#include "engine/color_range.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/factory_reset.h"
#include "state/module.h"
#include "model/numbers.h"

namespace vm {
namespace {

constexpr float kRampLength = 200.0f / 6.0f;  // 33.333332
constexpr float kHalfBand = 200.0f / 12.0f;   // 16.666666
constexpr int kLastIndex = kColorArraySize - 1;

struct Channels {
  int c[3];  // red, green, blue
};

Channels Split(Colour colour) {
  return {{static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
           static_cast<int>((colour >> 16) & 0xFF)}};
}

Colour Join(const Channels& ch) {
  return static_cast<Colour>(ch.c[0]) | static_cast<Colour>(ch.c[1]) << 8 | static_cast<Colour>(ch.c[2]) << 16;
}

int ClampByte(int v) { return std::clamp(v, 0, 255); }

// Random(2V) - V added to a channel: red, green, blue, one draw each.
std::int16_t Varied(RandomGenerator& rng, int channel, std::int16_t variance) {
  return Wrap16(channel + rng.Random(Wrap16(2 * variance)) - variance);
}

Colour VariedColour(RandomGenerator& rng, Colour colour, std::int16_t variance) {
  Channels ch = Split(colour);
  for (int& c : ch.c) c = ClampByte(Varied(rng, c, variance));
  return Join(ch);
}

// One ramp from `from` toward `to` over indices first..last: each entry holds
// the channels before the step is added, so the ramp starts exactly at `from`
// and only approaches `to`.
void FillRamp(Colour* table, int first, int last, Colour from, Colour to) {
  const Channels start = Split(from), end = Split(to);
  Channels current = start;
  float accumulator[3], step[3];
  for (int k = 0; k < 3; ++k) {
    accumulator[k] = static_cast<float>(start.c[k]);
    step[k] = static_cast<float>(end.c[k] - start.c[k]) / kRampLength;
  }
  for (int i = first; i <= last; ++i) {
    table[i] = Join(current);
    for (int k = 0; k < 3; ++k) {
      accumulator[k] += step[k];
      current.c[k] = ClampByte(Round(accumulator[k]));
    }
  }
}

// The bounds multiply the 32-bit s and o in double precision, where the
// product of a small integer and a float is exact.

// Ramp q ends at Nearest((q + 1) * s); the next starts one later.
void FillBlended(Colour* table, const Colour* varied) {
  int first = 0;
  for (int q = 0; q < 6; ++q) {
    const int last = q == 5 ? kLastIndex : Round((q + 1) * static_cast<double>(kRampLength));
    FillRamp(table, first, last, varied[q], varied[q + 1]);
    first = last + 1;
  }
}

// Band 1 ends at Nearest(o), band k + 1 (k = 1..5) at Nearest(k * s + o), the
// last at 199; each band starts one after the previous one ends.
void FillBands(Colour* table, const Colour* varied) {
  int first = 0;
  for (int k = 0; k < 7; ++k) {
    const int last = k == 6 ? kLastIndex : Round(k * static_cast<double>(kRampLength) + kHalfBand);
    std::fill(table + first, table + last + 1, varied[k]);
    first = last + 1;
  }
}

// Each channel of the highlight gets Random(2V) - V and keeps its low 8 bits:
// the highlight wraps around instead of being clamped.
Colour VariedHighlight(RandomGenerator& rng, Colour colour, std::int16_t variance) {
  Channels ch = Split(colour);
  for (int& c : ch.c) c = Varied(rng, c, variance) & 0xFF;
  return Join(ch);
}

}  // namespace

void RecalcColorRange(RandomGenerator& rng, TColorSettings& colours) {
  Colour varied[7];
  for (int k = 0; k < 7; ++k) varied[k] = VariedColour(rng, colours.Element[k], colours.Variance[k]);
  Colour table[kColorArraySize];
  if (colours.BlendColors)
    FillBlended(table, varied);
  else
    FillBands(table, varied);
  // The table lies unaligned in the packed block: copy it as bytes.
  std::memcpy(reinterpret_cast<std::uint8_t*>(&colours) + offsetof(TColorSettings, ColorArray), table, sizeof table);
}

void ResetColorRange(Module& m, TFactory& f) {
  TColorSettings& c = f.rec().Colors;
  RecalcColorRange(m.Rng, c);
  const std::int16_t life = c.Life.value;
  c.ColorLifeLength = c.ColorLifeCountdown = life == 0 ? std::int16_t{200} : life;
  const std::int16_t variance = c.HilightVariance;
  c.CurrentHilight = variance == 0 ? c.Hilight : VariedHighlight(m.Rng, c.Hilight, variance);
}

}  // namespace vm
