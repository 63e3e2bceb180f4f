// Properties every shaded, pixel-block, fractal and other draw type keeps on
// awkward rectangles and parameters: it raises at most a factory error, and
// the same generator state gives the same canvas.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw_type_fixture.h"

namespace vm::test {
namespace {

struct Params {
  int s1, s2, s3, s4, s5;
  const char* s6;
};

struct Rect {
  int x1, y1, x2, y2;
};

using Sweep = DrawTypeFixture;

std::vector<RGB> CanvasOf(const Module& m) {
  std::vector<RGB> pixels;
  for (int y = 0; y < m.canvas.CanvasHeight; ++y)
    for (int x = 0; x < m.canvas.CanvasWidth; ++x) pixels.push_back(m.canvas.ReadPixel(0, x, y));
  return pixels;
}

TEST_F(Sweep, EveryTypeIsRepeatableAndFailsOnlyWithFactoryErrors) {
  const Params params[] = {{0, 0, 0, 0, 0, ""},
                           {1, 1, 1, 1, 1, "1"},
                           {5, 2, 3, 1, 2, "A2/ F T60 B L"},
                           {-3, -3, -3, -3, -3, "x y"},
                           {160, 160, 20, 7, 9, "EFERDFESAAEF"},
                           {300, 30, 300, 0, 0, "0.3 -0.4"}};
  const Rect rects[] = {{5, 5, 5, 5},     {10, 12, 3, 4},    {-5, -5, 6, 6},
                        {20, 20, 30, 30}, {-40, -3, -30, 2}, {0, 0, 23, 23}};
  for (int type = 9; type <= 40; ++type) {
    for (const Params& p : params) {
      SetParams(p.s1, p.s2, p.s3, p.s4, p.s5, p.s6);
      for (const Rect& r : rects) {
        std::vector<RGB> first;
        for (int pass = 0; pass < 2; ++pass) {
          FillPattern(0);
          module.Rng.Seed(12345);
          ErrorOf(type, r.x1, r.y1, r.x2, r.y2);  // any other exception fails the test
          if (pass == 0)
            first = CanvasOf(module);
          else
            EXPECT_EQ(CanvasOf(module), first) << "type " << type << " params " << p.s1 << " rect " << r.x1 << ","
                                               << r.y1 << "," << r.x2 << "," << r.y2;
        }
      }
    }
  }
}

}  // namespace
}  // namespace vm::test
