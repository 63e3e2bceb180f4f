#pragma once
// Whether a canvas shows a picture a person would keep looking at rather than
// an empty, flat or fogged one. Four measures, each with the band it must lie
// in; the bands were read off the gallery's modules at the counts where they
// look right and the failures seen while they ran too long.
//
// - Cover: the share of the canvas not in its most common colour. At least
//   5 %: a few fine lines on a dark ground are a picture, a lone dot is not.
// - Colours: distinct colours on the canvas. At least 16: the hard-edged
//   fractals show 30 to 70, a canvas filled with two or three colours by a
//   run that went on too long shows fewer than ten.
// - Edges: the mean absolute difference of neighbouring pixels' brightness
//   (0..255). A canvas smeared into one even haze falls under 0.3 (the
//   smooth escape-time fractals sit just above; a haze with grain left in it
//   still shows edges, so the spread below catches the rest). A canvas of
//   independent random pixels (static) shows 55 in colour and 85 in grey; the
//   busiest kept examples (the Game of Life's one-pixel cells, dithered
//   grain) stay under 48, so the bound is 50.
// - Spread: the standard deviation of brightness. At least 12: the dusky
//   examples with a faint backdrop sit near 15 and above, a fog of
//   overlapping strokes near one grey falls under 10.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <unordered_map>
#include <vector>

#include "state/module.h"

namespace vm::test {

struct PictureMeasures {
  double cover = 0;  // 0..1
  int colours = 0;
  double edges = 0;   // 0..255
  double spread = 0;  // 0..255
};

inline constexpr double kMinCover = 0.05;
inline constexpr int kMinColours = 16;
inline constexpr double kMinEdges = 0.3;
inline constexpr double kMaxEdges = 50.0;
inline constexpr double kMinSpread = 12.0;

// Pixels as 0x00BBGGRR, row by row.
inline PictureMeasures MeasurePicture(const std::vector<std::uint32_t>& pixels, int width, int height) {
  PictureMeasures q;
  if (width <= 0 || height <= 0) return q;
  const std::size_t area = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::unordered_map<std::uint32_t, int> counts;
  std::vector<double> light(area);
  double sum = 0, sumSquares = 0;
  for (std::size_t i = 0; i < area; ++i) {
    const std::uint32_t p = pixels[i];
    ++counts[p];
    const double l = 0.299 * (p & 0xFF) + 0.587 * ((p >> 8) & 0xFF) + 0.114 * ((p >> 16) & 0xFF);
    light[i] = l;
    sum += l;
    sumSquares += l * l;
  }
  int most = 0;
  for (const auto& [colour, n] : counts) most = std::max(most, n);
  q.cover = 1.0 - static_cast<double>(most) / static_cast<double>(area);
  q.colours = static_cast<int>(counts.size());
  const double mean = sum / static_cast<double>(area);
  q.spread = std::sqrt(std::max(0.0, sumSquares / static_cast<double>(area) - mean * mean));
  double edges = 0;
  std::size_t pairs = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
      if (x + 1 < width) edges += std::fabs(light[i] - light[i + 1]), ++pairs;
      if (y + 1 < height) edges += std::fabs(light[i] - light[i + static_cast<std::size_t>(width)]), ++pairs;
    }
  q.edges = pairs ? edges / static_cast<double>(pairs) : 0;
  return q;
}

inline PictureMeasures MeasureCanvas(const Module& m) {
  const int w = m.canvas.CanvasWidth, h = m.canvas.CanvasHeight;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(std::max(h, 0)));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const RGB p = m.canvas.ReadPixel(0, x, y);
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
          p.r | (p.g << 8) | (static_cast<std::uint32_t>(p.b) << 16);
    }
  return MeasurePicture(pixels, w, h);
}

inline bool IsLiving(const PictureMeasures& q) {
  return q.cover >= kMinCover && q.colours >= kMinColours && q.edges >= kMinEdges && q.edges <= kMaxEdges &&
         q.spread >= kMinSpread;
}

inline std::ostream& operator<<(std::ostream& out, const PictureMeasures& q) {
  return out << "cover " << q.cover << ", colours " << q.colours << ", edges " << q.edges << ", spread " << q.spread;
}

}  // namespace vm::test
