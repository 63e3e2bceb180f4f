// The neighbourhood effects read interior pixels through row pointers and sum
// or count without per-pixel tests; these sweeps compare every such fast form
// with its checked reference on every pixel of odd and tiny canvases (and
// just off them), over extreme parameters and a missing buffer.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "canvas/canvas.h"
#include "effects/cell_automaton_steps.h"
#include "effects/filter_screen.h"
#include "effects/neighbour_sample.h"
#include "effects/screen_box.h"
#include "model/errors.h"
#include "state/random.h"

namespace vm::test {
namespace {

constexpr int kSizes[][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 3}, {3, 5}, {5, 7}, {17, 9}};
constexpr int kExtremes[] = {-32768, -256, -255, -1, 0, 1, 2, 3, 8, 9, 126, 127, 128, 254, 255, 256, 32767};

// Canvases of each size with random pixels, mostly black or white so the
// automata see live and dead cells, and each calls check(canvas, x, y) for
// every pixel of the canvas and of the ring around it.
template <class Check>
void ForEveryPixel(Check check) {
  RandomGenerator r;
  r.Seed(7);
  for (const auto& size : kSizes) {
    Canvas canvas;
    canvas.CreateImageBuffer(0, size[0], size[1]);
    for (int y = 0; y < size[1]; ++y)
      for (int x = 0; x < size[0]; ++x) {
        auto channel = [&r] {
          const int k = r.Random(4);
          return static_cast<std::uint8_t>(k == 0 ? 0 : (k == 1 ? 255 : r.Random(256)));
        };
        const std::uint8_t red = channel(), green = channel(), blue = channel();
        canvas.WritePixel(0, x, y, red, green, blue);
      }
    for (int y = -2; y <= size[1] + 1; ++y)
      for (int x = -2; x <= size[0] + 1; ++x) check(canvas, x, y);
  }
}

// The colour a filter gives, or the kind of the error it raises (a weight
// that makes the sum infinite or NaN) in the first place.
template <class Filter>
std::array<int, 4> Outcome(Filter filter) {
  try {
    const Rgb16 c = filter();
    return {0, c.r, c.g, c.b};
  } catch (const FactoryError& e) {
    return {1 + static_cast<int>(e.kind()), 0, 0, 0};
  }
}

// The kernels of the filters with their extreme parameters, and weights on
// both sides of the integer sums' limit.
std::vector<FilterKernel> Kernels() {
  std::vector<FilterKernel> k;
  for (const int amount : kExtremes) {
    const float corner = static_cast<float>(amount * 0.01), side = static_cast<float>(amount * 0.03);
    k.push_back({corner, side, corner, side, static_cast<float>(1.0 - amount * 0.16), side, corner, side, corner});
  }
  k.push_back({0, -1, 0, -1, 5, -1, 0, -1, 0});
  k.push_back({0, -1, 0, -1, 4, 0, -1, 0, -1});
  for (int j = 0; j < 8; ++j) {
    FilterKernel e{};
    e[KernelIndexOfNeighbour(7 - j)] = 1.0f;
    e[KernelIndexOfNeighbour(j)] = -1.0f;
    k.push_back(e);
  }
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  k.push_back({4096, -4096, 4096, -4096, 4096, -4096, 4096, -4096, 4096});
  k.push_back({4096, 4096, 4096, 4096, 4096, 4096, 4096, 4096, 4096});
  k.push_back({4097, 1, 0, 0, 0, 0, 0, 0, 1});
  k.push_back({1e30f, -1e30f, 1, 0, 0, 0, 0, 0, 0.5f});
  k.push_back({0, 0, 0, 0, -0.0f, 0, 0, 0, 0});
  k.push_back({nan, 1, 1, 1, 1, 1, 1, 1, 1});
  k.push_back({inf, -inf, 0, 0, 1, 0, 0, 0, 0});
  k.push_back({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f});
  return k;
}

TEST(NeighbourhoodFastPaths, FilterScreenGivesTheCheckedColourEverywhere) {
  const std::vector<FilterKernel> kernels = Kernels();
  ForEveryPixel([&](const Canvas& canvas, int x, int y) {
    for (std::size_t i = 0; i < kernels.size(); ++i) {
      // Buffer 1 does not exist: both read black.
      for (const int index : {0, 1})
        ASSERT_EQ(Outcome([&] { return FilterScreen(canvas, index, x, y, PrepareKernel(kernels[i])); }),
                  Outcome([&] { return FilterScreenChecked(canvas, index, x, y, kernels[i]); }))
            << "kernel " << i << " at " << x << ", " << y << " of " << canvas.CanvasWidth << " x "
            << canvas.CanvasHeight;
    }
  });
}

// f(screen) over the box where it applies, else over the checked reads,
// against f over the checked reads; for both buffers.
template <class Step>
void ExpectBoxMatchesChecked(Step step) {
  ForEveryPixel([&](const Canvas& canvas, int x, int y) {
    for (const int index : {0, 1}) {
      const CheckedScreen checked{canvas, index, x, y};
      ScreenBox box;
      if (BoxOnCanvas(canvas, index, x, y, box)) {
        ASSERT_EQ(step(box), step(checked))
            << "at " << x << ", " << y << " of " << canvas.CanvasWidth << " x " << canvas.CanvasHeight;
      }
    }
  });
}

TEST(NeighbourhoodFastPaths, Cell8StepGivesTheCheckedStep) {
  const std::vector<Cell8Rule> rules = {{0, -255, 0, 127, 3},
                                        {1, -1, 255, 0, 2},
                                        {-32768, 32767, -32768, -1, 0},
                                        {32767, -32768, 32767, 254, 8},
                                        {5, 5, 5, 255, 9},
                                        {0, 0, 0, -32768, -1},
                                        {3, -3, 7, 32767, 1}};
  for (const Cell8Rule& rule : rules) {
    ForEveryPixel([&](const Canvas& canvas, int x, int y) {
      for (const int index : {0, 1})
        ASSERT_EQ(NextCell8At(canvas, index, x, y, rule), NextCell8Checked(CheckedScreen{canvas, index, x, y}, rule))
            << "threshold " << rule.threshold << " births " << rule.births << " at " << x << ", " << y;
    });
  }
}

TEST(NeighbourhoodFastPaths, Cell3StepGivesTheCheckedStep) {
  for (const int threshold : kExtremes)
    for (const int change : {-32768, -1, 0, 7, 32767})
      for (const NeighbourOffset a : kEightNeighbours)
        ExpectBoxMatchesChecked([&](const auto& s) {
          return NextCell3(s, a, {0, 0}, {static_cast<std::int8_t>(-a.dx), a.dy}, threshold, change, -change);
        });
}

TEST(NeighbourhoodFastPaths, FuncCellStateGivesTheCheckedState) {
  for (const int self : kExtremes)
    for (const int around : {-1, 0, 85, 127, 254, 255})
      ExpectBoxMatchesChecked([&](const auto& s) { return FuncCellState(s, self, around); });
}

TEST(NeighbourhoodFastPaths, NeighbourSampleGivesTheCheckedColour) {
  for (const int mode : {-1, 0, 1, 2, 3, 4, 5, 32767})
    ExpectBoxMatchesChecked([&](const auto& s) {
      const Rgb16 c = SampleNeighbours(s, mode);
      return std::array<int, 3>{c.r, c.g, c.b};
    });
}

}  // namespace
}  // namespace vm::test
