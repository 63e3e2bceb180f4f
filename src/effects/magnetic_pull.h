#pragma once
// Magnetic pull: every factory can be a magnet on a channel; the pull on a
// point is the sum over the factory list of each magnet's pull. The
// "Magnetic" effect and the control-point motion both read it.

#include <cstdint>

namespace vm {

struct Module;
struct TFactory;

struct MagneticPullXY {
  std::int16_t dx = 0, dy = 0;
};

// The pull of one magnet on the point (x, y) listening on channel with the
// effect percentage; (0, 0) when the factory is no magnet on that channel or
// its magnet is in the off phase.
MagneticPullXY SingleMagnetPull(const Module& m, const TFactory& magnet, std::int16_t x, std::int16_t y,
                                std::int16_t channel, std::int16_t effect);

// The summed pull at (x, y) of every magnet on the channel, scaled by the
// effect percentage, over the factories that take part (active, not shut down,
// in the on phase of their life). Allocation-free: it runs twice per round.
MagneticPullXY MagneticPull(Module& m, std::int16_t x, std::int16_t y, std::int16_t channel, std::int16_t effect);

}  // namespace vm
