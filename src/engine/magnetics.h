#pragma once
// Magnetic pull: every factory can be a magnet on a channel; the pull on a
// point is the sum over the factory list of each magnet's pull.

#include <cstdint>

namespace vm {

class Module;

struct MagneticPullXY {
  std::int16_t dx = 0, dy = 0;
};

// The summed pull at (x, y) of every magnet on the channel, scaled by the
// effect percentage. Allocation-free: it runs twice per round.
MagneticPullXY MagneticPull(Module& m, std::int16_t x, std::int16_t y, std::int16_t channel, std::int16_t effect);

}  // namespace vm
