#pragma once
// Value noise on a lattice: each whole-numbered lattice point hashes to a
// table entry by the fractional parts of golden-ratio multiples of its
// coordinates, and the four corners around a position are blended with an
// eased bilinear weight.
//
// The hashes and the eased fraction of one coordinate do not depend on the
// other coordinate nor on the table's values, so the evaluation is split in
// two: an axis part per coordinate and the blend of two axes over a table.
// LatticeNoise is the two steps in a row; callers that see one coordinate
// many times may keep its axis part and blend it again.

#include <cstdint>

#include "effects/noise_tables.h"

namespace vm {

// One coordinate of a lattice position: the hashes of the cell below and
// above it and the eased fraction within the cell.
struct LatticeAxis {
  std::int16_t h0, h1;
  float s;
};

// size x (k / 100), truncated: the hash spread of a coordinate whose stretch
// is k percent of the table size. At most 256 x 1.96 here, so a hash fits 16 bits.
inline int LatticeSpread(int tableSize, int k) { return static_cast<int>(tableSize * (k / 100.0)); }

// True when LatticeAxisAt(p, ...) cannot fail: p lies well inside the 32-bit range.
inline bool LatticeAxisIsPlain(float p) { return p < 2.0e9f && p > -2.0e9f; }

// The axis part of coordinate p. Beyond the 32-bit range (or for NaN) the
// checked Floor raises the invalid-float error.
LatticeAxis LatticeAxisAt(float p, int spread);

// The four corners of the cell (x, y) read from the table, eased-bilinearly
// blended. Inline: the octave loops keep their sums in registers around it.
inline float LatticeBlend(LatticeAxis x, LatticeAxis y, NoiseTableView table) {
  // A bitwise AND, not a modulo, also for size 100: only entries 0-3, 32-35,
  // 64-67 and 96-99 of a custom table are reached.
  const int mask = table.size - 1;
  const float c00 = table.values[(x.h0 + y.h0) & mask], c01 = table.values[(x.h0 + y.h1) & mask];
  const float c10 = table.values[(x.h1 + y.h0) & mask], c11 = table.values[(x.h1 + y.h1) & mask];
  const float sx = x.s, sy = y.s;
  return static_cast<float>((1.0 - sx) * (1.0 - sy) * c00 + (1.0 - sx) * sy * c01 + sx * (1.0 - sy) * c10 +
                            static_cast<double>(sx) * sy * c11);
}

// The noise at (px, py) over table (size 100 or 256). kx and ky, in percent of
// the size, stretch the hash of the x and y coordinates.
float LatticeNoise(float px, float py, NoiseTableView table, int kx, int ky);

}  // namespace vm
