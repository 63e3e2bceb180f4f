#pragma once
// The complex escape counts of many pixels at once: the loop of EscapeCount
// (fractal_numbers.h) run on groups of 4 pixels side by side, a few groups
// in flight at once. Each lane does the same operations in the same order as
// the scalar loop, with no multiply-add, so its count is the scalar count
// exactly; a lane stops for good when its squares reach 4, and a group when
// all its lanes have stopped or taken 255 steps, when it takes the next four
// pixels. The loop is built twice, for AVX2 and for the CPU's base set (on
// x86-64 SSE2, two lanes per instruction), and the caller picks by the CPU's
// features at run time, so one build runs everywhere.

#include <cstdint>

namespace vm {

// The pixels of one call: pixel k starts at z = (zx[k], zy[k]) with the
// constant c = (cr[k], ci[k]).
struct EscapePoints {
  const double *zx, *zy, *cr, *ci;
};

enum class EscapeLanes { Base, Avx2 };

// The widest build this CPU runs.
EscapeLanes BestEscapeLanes();

// out[k] = EscapeCount(zx[k], zy[k], cr[k], ci[k]) for k < n, with the given
// build (which the CPU must run).
void EscapeCounts(EscapeLanes lanes, const EscapePoints& p, int n, std::uint8_t* out);

}  // namespace vm
