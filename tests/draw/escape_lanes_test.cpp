// The lane counts against the scalar EscapeCount, pixel by pixel: views of
// both draw types at several zooms, the set's edge and inside (255 steps),
// points that escape at once, overflow to infinity and NaN, and call sizes
// that leave every remainder after the groups of eight.

#include "draw/escape_lanes.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "draw/fractal_numbers.h"

namespace vm {
namespace {

struct Points {
  std::vector<double> zx, zy, cr, ci;
  void Add(double a, double b, double c, double d) {
    zx.push_back(a);
    zy.push_back(b);
    cr.push_back(c);
    ci.push_back(d);
  }
  EscapePoints View() const { return {zx.data(), zy.data(), cr.data(), ci.data()}; }
};

// Each build this CPU runs against the scalar loop.
void ExpectScalarCounts(const Points& p) {
  const int n = static_cast<int>(p.zx.size());
  std::vector<EscapeLanes> builds = {EscapeLanes::Base};
  if (BestEscapeLanes() == EscapeLanes::Avx2) builds.push_back(EscapeLanes::Avx2);
  for (const EscapeLanes lanes : builds) {
    std::vector<std::uint8_t> out(p.zx.size() + 1, 77);
    EscapeCounts(lanes, p.View(), n, out.data());
    for (int k = 0; k < n; ++k)
      ASSERT_EQ(out[k], EscapeCount(p.zx[k], p.zy[k], p.cr[k], p.ci[k]))
          << "build " << static_cast<int>(lanes) << ", pixel " << k << " of " << n << ": z " << p.zx[k] << ", "
          << p.zy[k] << " c " << p.cr[k] << ", " << p.ci[k];
    EXPECT_EQ(out[n], 77) << "wrote past " << n;
  }
}

TEST(EscapeLanes, ViewsOfBothKindsGiveTheScalarCounts) {
  struct View {
    double left, top, d;
  };
  const View views[] = {{-2.25, -1.5, 3.0 / 97}, {-0.75, 0.1, 1e-3 / 61}, {-1.4, -0.01, 1e-9}, {0.2, 0.5, 1e-14}};
  const double julia[][2] = {{0.11030, -0.67030}, {-0.8, 0.156}, {0.285, 0.01}};
  for (const View& v : views) {
    Points mandelbrot, juliaPoints;
    for (int c = 0; c < 61; ++c)
      for (int r = 0; r < 37; ++r) {
        const double x = c * v.d + v.left, y = r * v.d + v.top;
        mandelbrot.Add(0.0, 0.0, x, y);
        const auto& k = julia[(c + r) % 3];
        juliaPoints.Add(x, y, k[0], k[1]);
      }
    ExpectScalarCounts(mandelbrot);
    ExpectScalarCounts(juliaPoints);
  }
}

TEST(EscapeLanes, ExtremePointsAndEveryRemainderGiveTheScalarCounts) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  const double values[] = {0.0, -0.0, 0.25, -2.0, 2.0, -0.75, 1e-300, 1.9, 1e154, -1e200, inf, -inf, nan};
  Points all;
  for (const double a : values)
    for (const double b : values) {
      all.Add(0.0, 0.0, a, b);
      all.Add(a, b, -0.4, 0.6);
      all.Add(b, a, a, b);
    }
  ExpectScalarCounts(all);
  for (int n = 0; n <= 19; ++n) {
    Points part;
    for (int k = 0; k < n; ++k) part.Add(all.zx[k * 7], all.zy[k * 7], all.cr[k * 7], all.ci[k * 7]);
    ExpectScalarCounts(part);
  }
}

// Groups take new pixels as their own finish: slow pixels (inside the set,
// 255 steps) among quick ones in patterns that leave one group, two or all
// three busy while the others run through many groups of pixels, in calls of
// every length up to a few hundred.
TEST(EscapeLanes, SlowAndQuickPixelsMixedGiveTheScalarCounts) {
  const double quick[][2] = {{3.0, 0.0}, {0.75, 0.0}, {0.3, 0.5}, {-1.9, 0.1}, {0.26, 0.0}};
  for (const int period : {1, 5, 12, 13, 29}) {
    Points p;
    for (int k = 0; k < 700; ++k) {
      if (k % period == 0)
        p.Add(0.0, 0.0, -0.1, 0.05);  // inside the main cardioid
      else
        p.Add(0.0, 0.0, quick[k % 5][0], quick[k % 5][1]);
    }
    ExpectScalarCounts(p);
    for (int n = 1; n < 300; n += 7) {
      Points part;
      for (int k = 0; k < n; ++k) part.Add(p.zx[k], p.zy[k], p.cr[k], p.ci[k]);
      ExpectScalarCounts(part);
    }
  }
}

// The quadratic map's lanes against its scalar loop: maps with orbits that
// leave soon, late or never (200 steps), starting points already outside,
// overflow to infinity and NaN, and every remainder after the groups.
TEST(EscapeLanes, QuadraticMapsGiveTheScalarCounts) {
  const char* codes[] = {"EFERDFESAAEF", "MMMMMMMMMMMM", "ZZZZZZZZZZZZ", "AMMMMMMMMMMM", "LNMMMYMMMMML"};
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<EscapeLanes> builds = {EscapeLanes::Base};
  if (BestEscapeLanes() == EscapeLanes::Avx2) builds.push_back(EscapeLanes::Avx2);
  for (const char* code : codes) {
    const QuadraticMap map = QuadraticMap::FromCode(code);
    std::vector<float> x, y;
    for (int c = 0; c < 53; ++c)
      for (int r = 0; r < 41; ++r) {
        x.push_back(static_cast<float>(c) * 0.19f - 5.0f);
        y.push_back(5.0f - static_cast<float>(r) * 0.23f);
      }
    for (const float v : {0.0f, 316.0f, 317.0f, -1e20f, 1e-30f, inf, -inf, nan}) {
      x.push_back(v);
      y.push_back(0.5f);
      x.push_back(0.25f);
      y.push_back(v);
    }
    for (const int n : {static_cast<int>(x.size()), 0, 1, 7, 8, 9, 23, 24, 25, 31}) {
      for (const EscapeLanes lanes : builds) {
        std::vector<std::uint8_t> out(static_cast<std::size_t>(n) + 1, 77);
        MapEscapeCounts(lanes, map, {x.data(), y.data()}, n, out.data());
        for (int k = 0; k < n; ++k)
          ASSERT_EQ(out[k], map.EscapeCount(x[k], y[k])) << code << ", build " << static_cast<int>(lanes) << ", pixel "
                                                         << k << " of " << n << ": " << x[k] << ", " << y[k];
        EXPECT_EQ(out[n], 77) << "wrote past " << n;
      }
    }
  }
}

}  // namespace
}  // namespace vm
