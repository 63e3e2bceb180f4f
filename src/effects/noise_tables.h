#pragma once
// The noise tables of the texture effects. The standard table (256 values of
// the generator seeded at Run) lives in the module; the custom table here is
// built from a level's P6 list (or, for "Contour Tiles", from a pattern
// algorithm) at most once per draw round, and every level of the round reads
// the one that was built first.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "model/pstring.h"
#include "state/effect_tables.h"

namespace vm {

struct LevelCall;
class RandomGenerator;

// A table as the lattice reads it: size 256 or 100, indices masked with size - 1.
struct NoiseTableView {
  const float* values;
  int size;
};

// The level's P6 list, copied out of the record; only its first 100
// characters are read.
struct LevelNumberList {
  explicit LevelNumberList(const LevelCall& c);
  std::string_view text() const { return {copy_.chars, std::min<std::size_t>(copy_.len, 100)}; }

 private:
  PString<255> copy_;
};

// Entry k = (number k + 1 of the list, or Random(999) when the list is
// shorter) / 1000; the pattern size becomes 10 x 10.
void FillFromNumberList(CustomNoiseTable& t, std::string_view list, RandomGenerator& rng);

// The table "Turbulence (F)" and "fBm (F)" read: the standard table when the
// level's P6 is empty, otherwise the custom table, built from this P6 if no
// level has built it yet this round.
NoiseTableView NoiseTableForLevel(LevelCall& c);

// Pattern algorithm 1..15 of "Contour Tiles" over the 10 x 10 table with
// modulus m; any other algorithm leaves the values as they are. A zero
// modulus is the division error.
void FillContourPattern(CustomNoiseTable& t, int algorithm, double m);

// "Contour Tiles" with a P6 list: the x size, the y size (each limited to
// 1..10, 10 when missing), then the w x h values from entry 0 on, each
// (number, or Random(999) when the list runs out) / 1000.
void FillContourList(CustomNoiseTable& t, std::string_view list, RandomGenerator& rng);

// The table "Contour Tiles" reads, built this round if no level has built it.
const CustomNoiseTable& ContourTableForLevel(LevelCall& c);

}  // namespace vm
