#pragma once
// The neighbourhoods the pixel and automaton effects look at, and the 3 x 3
// screen filter of the "(I)" effects.

#include <array>
#include <cstdint>

#include "effects/numeric_helpers.h"

namespace vm {

class Canvas;
struct EffectTable;

struct NeighbourOffset {
  std::int8_t dx, dy;
};

// 3 x 3 kernel order, row by row.
inline constexpr std::array<NeighbourOffset, 9> kKernelOrder = {
    {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};

// The kernel order without the centre.
inline constexpr std::array<NeighbourOffset, 8> kEightNeighbours = {
    {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};

// The kernel index of eight-neighbour index j.
constexpr int KernelIndexOfNeighbour(int j) { return j < 4 ? j : j + 1; }

using FilterKernel = std::array<float, 9>;

// Inside for the filters: 0 <= x < W - 1 and 0 <= y < H - 1. The last column
// and the last row count as outside.
bool InsideFilterArea(const Canvas& canvas, int x, int y);

// A kernel ready for FilterScreen: its weights, and whether they are whole
// numbers small enough (|w| <= 4096) that every product with 0..255 and
// every partial sum of nine stays below 2^24, where a float holds each
// integer exactly. Summing such a kernel in floats rounds nothing, so
// integer sums give the same colour.
struct PreparedKernel {
  FilterKernel k;
  bool whole;
  std::array<int, 9> w;
};
constexpr PreparedKernel PrepareKernel(const FilterKernel& k) {
  PreparedKernel p{k, true, {}};
  for (int i = 0; i < 9; ++i) {
    // NaN fails both comparisons.
    p.whole = p.whole && k[i] >= -4096.0f && k[i] <= 4096.0f && k[i] == static_cast<float>(static_cast<int>(k[i]));
    p.w[i] = p.whole ? static_cast<int>(k[i]) : 0;
  }
  return p;
}

// Sum of k[i] times the screen colour at each kernel pixel inside the filter
// area, in 32-bit float sums starting at 0; each channel trunc(sum) limited
// to 0..255. Pixels outside add nothing (the weights are not renormalised).
// Pixels whose whole kernel lies inside read through row pointers, and a
// kernel of small whole weights sums in integers; both give
// FilterScreenChecked's colour.
Rgb16 FilterScreen(const Canvas& canvas, int readBuffer, int x, int y, const PreparedKernel& k);

// The same with every pixel read and tested on its own: the reference of
// FilterScreen.
Rgb16 FilterScreenChecked(const Canvas& canvas, int readBuffer, int x, int y, const FilterKernel& k);

struct PixelBlock;

// How a block sums kernels: a channel at a time, the three channels in the
// lanes of one AVX vector in double precision, or in float lanes with fused
// multiply-adds where those round as the double sums do (whole kernels and
// every blur amount; other kernels keep the AVX sums). All give the same
// colours; the best the CPU has is chosen at run time.
enum class FilterLanes { Scalar, Avx, Fma };
FilterLanes BestFilterLanes();

// FilterScreen for every pixel of the block in row order, the screen read
// from the round's read buffer as the writes to its write buffer leave it;
// each channel then min(channel + lift, 255) is written. False, having
// changed nothing, for a kernel whose float sums could leave the range of
// Trunc (the per-pixel filter's error is then raised pixel by pixel).
bool FilterBlock(const PixelBlock& b, const PreparedKernel& k, int lift, FilterLanes lanes = BestFilterLanes());

// Registers the 3 x 3 filter effects and "Anti-Alias" (kernel_filters.cpp).
void RegisterKernelFilterEffects(EffectTable& t);

}  // namespace vm
