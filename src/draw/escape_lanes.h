#pragma once
// The escape counts of many pixels at once, in vector lanes: the complex loop
// of EscapeCount (fractal_numbers.h) four pixels to a group, and the
// quadratic map of QuadraticMap::EscapeCount eight to a group, a few groups
// in flight at once. Each lane does the same operations in the same order as
// the scalar loop, with no multiply-add, so its count is the scalar count
// exactly; a lane stops for good when its point has escaped, and a group when
// all its lanes have stopped or taken the loop's most steps, when it takes
// the next pixels. The loops are built twice, for AVX2 and for the CPU's base
// set (on x86-64 SSE2, a vector of lanes in two or four instructions), and
// the caller picks by the CPU's features at run time, so one build runs
// everywhere.

#include <cstdint>

namespace vm {

struct QuadraticMap;

// The pixels of one complex call: pixel k starts at z = (zx[k], zy[k]) with
// the constant c = (cr[k], ci[k]).
struct EscapePoints {
  const double *zx, *zy, *cr, *ci;
};

// The pixels of one quadratic-map call: pixel k starts at (x[k], y[k]).
struct MapPoints {
  const float *x, *y;
};

enum class EscapeLanes { Base, Avx2 };

// The widest build this CPU runs.
EscapeLanes BestEscapeLanes();

// out[k] = EscapeCount(zx[k], zy[k], cr[k], ci[k]) for k < n, with the given
// build (which the CPU must run).
void EscapeCounts(EscapeLanes lanes, const EscapePoints& p, int n, std::uint8_t* out);

// out[k] = map.EscapeCount(x[k], y[k]) for k < n, with the given build.
void MapEscapeCounts(EscapeLanes lanes, const QuadraticMap& map, const MapPoints& p, int n, std::uint8_t* out);

}  // namespace vm
