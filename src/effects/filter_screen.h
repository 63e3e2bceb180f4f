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

// Sum of k[i] times the screen colour at each kernel pixel inside the filter
// area, in 32-bit float sums starting at 0; each channel trunc(sum) limited
// to 0..255. Pixels outside add nothing (the weights are not renormalised).
Rgb16 FilterScreen(const Canvas& canvas, int readBuffer, int x, int y, const FilterKernel& k);

// Registers the 3 x 3 filter effects and "Anti-Alias" (kernel_filters.cpp).
void RegisterKernelFilterEffects(EffectTable& t);

}  // namespace vm
