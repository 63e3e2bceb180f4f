/*
 * Builds the one custom table of the module's draw state from a P6 number list or a pattern
 * formula, and picks the table a level reads. NoiseTableForLevel and ContourTableForLevel share
 * that table and the NoiseTableBuilt flag, so whichever builds first in a round fixes values,
 * width and height for both. Missing list numbers are drawn from the module's generator.
 */
#include "effects/noise_tables.h"

#include <algorithm>
#include <cmath>

#include "effects/numeric_helpers.h"
#include "effects/pipeline.h"
#include "state/module.h"

namespace vm {
namespace {

// (number n of the list, or Random(999) when the list has fewer numbers) / 1000.
float ListValueOrRandom(std::string_view list, int n, RandomGenerator& rng) {
  // A listed 250 becomes 0.25; a draw happens only for a missing number, so the list's length
  // decides how far the generator advances.
  const NumberListItem item = ParseNumberList(list, n);
  return static_cast<float>((item.found ? item.value : rng.Random(999)) / 1000.0);
}

// A pattern side from the list: 10 when missing, otherwise limited to 1..10 so
// the pattern always fits the 100 entries and the lookup never takes a modulus of 0.
int PatternSide(std::string_view list, int n) {
  const NumberListItem item = ParseNumberList(list, n);
  return item.found ? std::clamp<std::int32_t>(item.value, 1, kMaxPatternSide) : kMaxPatternSide;
}

// The value of pattern algorithm 1..15 for column i, row j, modulus m.
double ContourPatternValue(int algorithm, double i, double j, double m) {
  const double s = i + j;
  auto mod = [m](double v) { return FloatMod(v, m); };
  switch (algorithm) {
    case 1:
      return mod(IntPower(s, 3)) / m;
    case 2:
      return mod(IntPower(s, 5)) / m;
    case 3:
      return mod(IntPower(j, 3) + i) / m;
    case 4:
      return mod(std::sin(s) * 6.0) / m;
    case 5:
      return mod(IntPower(i, 2) * IntPower(j, 2)) / m;
    case 6:
      return mod(s) / m;
    case 7:
      return mod(IntPower(i, 2) * IntPower(j, 3)) / m;
    case 8:
      return mod(i * j) / m;
    case 9:
      return mod(IntPower(2.0, i) * IntPower(2.0, j)) / m;
    case 10:
      return mod(IntPower(i, 7)) / m;
    case 11:
      // Two remainders, each taken by m, are averaged: i = 7, j = 8, m = 5 gives (2 + 3) / 10 =
      // 0.5.
      return (mod(i) + mod(j)) / (2 * m);
    case 12:
      return (mod(IntPower(i, 5)) + mod(IntPower(j, 5))) / (2 * m);
    case 13:
      return (mod(IntPower(i, 2)) + mod(IntPower(j, 2))) / (2 * m);
    case 14:
      return (mod(IntPower(i, 4)) + mod(IntPower(j, 4))) / (2 * m);
    default:  // 15
      return mod(IntPower(i, 3) - IntPower(j, 3)) / m;
  }
}

}  // namespace

LevelNumberList::LevelNumberList(const LevelCall& c) : copy_(c.ctx.Settings->Effect1Percent6[c.i]) {}

void FillFromNumberList(CustomNoiseTable& t, std::string_view list, RandomGenerator& rng) {
  for (int k = 0; k < kCustomNoiseSize; ++k) t.values[k] = ListValueOrRandom(list, k + 1, rng);
  t.width = t.height = kMaxPatternSide;
}

NoiseTableView NoiseTableForLevel(LevelCall& c) {
  // Tested before the flag, so a level without a list gets the standard table even when a custom
  // one is built.
  if (c.ctx.Settings->Effect1Percent6[c.i].len == 0) return {c.m.NoiseTable.data(), kStandardNoiseSize};
  CustomNoiseTable& t = c.m.Draw.CustomNoise;
  if (!c.ctx.NoiseTableBuilt) {
    // The temporary holding the copied text lives until this call ends, which keeps the view
    // valid.
    FillFromNumberList(t, LevelNumberList(c).text(), c.m.Rng);
    c.ctx.NoiseTableBuilt = 1;
  }
  return {t.values.data(), kCustomNoiseSize};
}

void FillContourPattern(CustomNoiseTable& t, int algorithm, double m) {
  t.width = t.height = kMaxPatternSide;
  // The 10 x 10 size is already set here, and a zero m raises no error for such an algorithm.
  if (algorithm < 1 || algorithm > 15) return;
  // FloatMod leaves a value unchanged for m = 0; the division after it fails.
  if (m == 0) throw FactoryError(ErrorKind::DivideByZero);
  for (int j = 0; j < kMaxPatternSide; ++j)
    for (int i = 0; i < kMaxPatternSide; ++i)
      t.values[j * kMaxPatternSide + i] = static_cast<float>(ContourPatternValue(algorithm, i, j, m));
}

void FillContourList(CustomNoiseTable& t, std::string_view list, RandomGenerator& rng) {
  t.width = PatternSide(list, 1);
  t.height = PatternSide(list, 2);
  // Numbers 1 and 2 are the sides, so sides 3 and 2 take numbers 3 to 8 into entries 0 to 5; later
  // entries keep their old values.
  for (int k = 0; k < t.width * t.height; ++k) t.values[k] = ListValueOrRandom(list, k + 3, rng);
}

const CustomNoiseTable& ContourTableForLevel(LevelCall& c) {
  CustomNoiseTable& t = c.m.Draw.CustomNoise;
  if (c.ctx.NoiseTableBuilt) return t;
  if (c.ctx.Settings->Effect1Percent6[c.i].len == 0)
    FillContourPattern(t, c.ctx.LevelPercent3[c.i], c.ctx.LevelPercent4[c.i]);
  else
    FillContourList(t, LevelNumberList(c).text(), c.m.Rng);
  // Set only after the fill, so a division error leaves the table unmarked and the next call tries
  // again.
  c.ctx.NoiseTableBuilt = 1;
  return t;
}

}  // namespace vm
