#pragma once
// Value noise on a lattice: each whole-numbered lattice point hashes to a
// table entry by the fractional parts of golden-ratio multiples of its
// coordinates, and the four corners around a position are blended with an
// eased bilinear weight.

#include "effects/noise_tables.h"

namespace vm {

// The noise at (px, py) over table (size 100 or 256). kx and ky, in percent of
// the size, stretch the hash of the x and y coordinates.
float LatticeNoise(float px, float py, NoiseTableView table, int kx, int ky);

}  // namespace vm
