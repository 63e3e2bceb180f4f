// The fractal draw types: the quadratic-map escape picture ("Time Escape
// Fractal"), a trigonometric pattern ("Pattern Gen1"), "Mandelbrot" and
// "Julia Set". Each fills its rectangle completely every round, colouring
// every pixel from the colour table by a count; the turtle lives in
// turtle_drawing.cpp.

#include <algorithm>
#include <cmath>
#include <vector>

#include "draw/draw_type_support.h"
#include "draw/escape_lanes.h"
#include "draw/escape_time.h"
#include "draw/fractal_numbers.h"
#include "draw/turtle_drawing.h"
#include "effects/pipeline.h"
#include "state/module.h"

namespace vm {
namespace {

// What each count plots, worked out once per round: count n is the colour
// T[index(n)] with index / 200 as the draw result, and for the complex types
// the count that reached the limit is the current highlight with result 0.
// Effects only read the colour block, so it stays as it was for the round.
class CountPlots {
 public:
  CountPlots(const TDrawContext& ctx, int maxCount, bool maxIsHighlight) {
    for (int n = 0; n <= maxCount; ++n) {
      const int k = ColourIndex(n, ctx.Colors->Life.value);
      colour_[n] = TableColour(ctx, k);
      result_[n] = static_cast<float>(k) / 200.0f;
    }
    if (maxIsHighlight) {
      colour_[maxCount] = Channels(ctx.Colors->CurrentHilight);
      result_[maxCount] = 0.0f;
    }
  }
  // Hands the pixel to the pipeline in the colour of its count.
  void Plot(DrawCall& c, int x, int y, int count) const {
    c.ctx.DrawResult = result_[count];
    const Rgb16 colour = colour_[count];
    PlotWorkingPixel(c.m, Wrap16(x), Wrap16(y), colour.r, colour.g, colour.b, 0, 1, 0.0f);
  }

 private:
  static constexpr int kCounts = 256;
  static_assert(kMaxMapCount < kCounts && kMaxComplexCount < kCounts);
  Rgb16 colour_[kCounts]{};
  float result_[kCounts]{};
};

// S4 > 0 or S5 > 5 seeds the program-wide generator with (S5 + 1) x (S4 + 1)
// in 16 bits, sign-extended; otherwise it is reseeded from the clock.
void SeedTimeEscape(Module& m, std::int16_t s4, std::int16_t s5) {
  if (s4 > 0 || s5 > 5)
    m.Rng.Seed(static_cast<std::uint32_t>(static_cast<std::int32_t>(Wrap16((s5 + 1) * (s4 + 1)))));
  else
    m.ReseedFromClock();
}

// (w + 1) x (h + 1) pixels from Min(x1, x2), Min(y1, y2); the view is span
// = 10 / S3 wide and high, centred by S1 = S2 = 16000 on (0, 0).
void DrawTimeEscape(DrawCall& c) {
  const DrawParams p = ReadDrawParams(c.ctx);
  SeedTimeEscape(c.m, p.s4, p.s5);
  const int dw = Abs16(c.x2 - c.x1), dh = Abs16(c.y2 - c.y1);
  const int w = dw == 0 ? 1 : dw, h = dh == 0 ? 1 : dh;
  if (p.s3 == 0) throw FactoryError(ErrorKind::FloatDivideByZero);
  const float span = 10.0f / static_cast<float>(p.s3);
  const float xmin = static_cast<float>(p.s1) * 0.0003125f - span / 2.0f - 5.0f;
  const float ymax = 5.0f - (static_cast<float>(p.s2) * 0.0003125f - span / 2.0f);
  const float dx = span / static_cast<float>(w), dy = span / static_cast<float>(h);
  const QuadraticMap map = p.s6.size() == 12 ? QuadraticMap::FromCode(p.s6) : QuadraticMap::Search(c.m.Rng);
  const int left = std::min(c.x1, c.x2), top = std::min(c.y1, c.y2);
  const CountPlots plots(c.ctx, kMaxMapCount, false);
  ForEachEscapeCount(
      w + 1, h + 1,
      [&](int i, int j) {
        return map.EscapeCount(static_cast<float>(i) * dx + xmin, ymax - static_cast<float>(j) * dy);
      },
      [&](int i, int j, int n) { plots.Plot(c, left + i, top + j, n); }, c.m.Cancel);
}

// u = ((x mod D) x 100) / (xe - xs), folded back when 2u > D; the same for v
// along y; k = Trunc(sin(u) u^2 + sin(v) v^2) mod M.
void DrawPatternGen1(DrawCall& c) {
  if (c.x1 == c.x2 || c.y1 == c.y2) {
    c.EndCopyTiles = true;  // nothing drawn, and this copy adds no changed area
    return;
  }
  const DrawParams p = ReadDrawParams(c.ctx);
  const int d = p.s1, modulator = p.s2;
  const int xs = std::min(c.x1, c.x2), xe = std::max(c.x1, c.x2);
  const int ys = std::min(c.y1, c.y2), ye = std::max(c.y1, c.y2);
  auto fold = [d](int at, int extent) {
    const double t = static_cast<double>(Mod(at, d) * 100) / Wrap16(extent);
    return 2.0 * t > d ? (d / 2) - t : t;
  };
  for (int x = xs; x <= xe; ++x) {
    c.m.Cancel.ThrowIfAbandoned();
    const double u = fold(x, xe - xs);
    for (int y = ys; y <= ye; ++y) {
      const double v = fold(y, ye - ys);
      const double s = std::sin(u) * (u * u) + std::sin(v) * (v * v);
      const int k = ColourIndex(Mod(Trunc(s), modulator), c.ctx.Colors->Life.value);
      const Rgb16 colour = TableColour(c.ctx, k);
      PlotWorkingPixel(c.m, Wrap16(x), Wrap16(y), colour.r, colour.g, colour.b, 0, 1, 0.0f);
    }
  }
}

// The starting points of up to kEscapeBatch pixels for EscapeCounts, added
// a piece of a column at a time: z = 0 and c = the pixel for "Mandelbrot",
// z = the pixel and c = k for "Julia Set".
constexpr int kEscapeBatch = 1024;
struct EscapeBatch {
  double zx[kEscapeBatch], zy[kEscapeBatch], cr[kEscapeBatch], ci[kEscapeBatch];
  int size = 0;

  // Pixels (x, ys[0]), (x, ys[1]), ... up to the batch's room; how many.
  int AddColumn(double x, const double* ys, int n, bool julia, const JuliaConstant& k) {
    const int take = std::min(n, kEscapeBatch - size);
    for (int i = 0; i < take; ++i) {
      zx[size + i] = julia ? x : 0.0;
      zy[size + i] = julia ? ys[i] : 0.0;
      cr[size + i] = julia ? k.cr : x;
      ci[size + i] = julia ? k.ci : ys[i];
    }
    size += take;
    return take;
  }
  EscapePoints Points() const { return {zx, zy, cr, ci}; }
};

// The w x h pixels from (xs, ys) (the far column and row stay untouched).
void DrawComplexEscape(DrawCall& c, const ComplexView& view, bool julia) {
  const int xs = std::min(c.x1, c.x2), ys = std::min(c.y1, c.y2);
  const JuliaConstant k = julia ? ReadJuliaConstant(ReadDrawParams(c.ctx).s6, c.m.Rng) : JuliaConstant{};
  const EscapeLanes lanes = BestEscapeLanes();
  const CountPlots plots(c.ctx, kMaxComplexCount, true);
  std::vector<double> rowY(static_cast<std::size_t>(view.h));
  for (int row = 0; row < view.h; ++row) rowY[static_cast<std::size_t>(row)] = row * view.dy + view.top;
  ForEachFilledCount(
      view.w, view.h,
      [&](std::int64_t first, int n, std::uint8_t* out) {
        EscapeBatch b;
        auto count = [&] {
          EscapeCounts(lanes, b.Points(), b.size, out);
          out += b.size;
          b.size = 0;
        };
        ForEachColumnRun(first, n, view.h, [&](int column, int row, std::int64_t, int length) {
          const double x = column * view.dx + view.left;
          for (int r = 0; r < length;) {
            r += b.AddColumn(x, rowY.data() + row + r, length - r, julia, k);
            if (b.size == kEscapeBatch) count();
          }
        });
        if (b.size > 0) count();
      },
      [&](int j, int row, int n) { plots.Plot(c, xs + j, ys + row, n); }, c.m.Cancel);
}

void DrawMandelbrot(DrawCall& c) { DrawComplexEscape(c, ComplexViewOf(c, -2.25), false); }
void DrawJuliaSet(DrawCall& c) { DrawComplexEscape(c, ComplexViewOf(c, -1.5), true); }

}  // namespace

void RegisterFractalDrawTypes(DrawTypeTable& t) {
  t.Set(32, DrawTimeEscape);
  t.Set(33, DrawPatternGen1);
  t.Set(34, DrawTurtle);
  t.Set(35, DrawMandelbrot);
  t.Set(36, DrawJuliaSet);
}

}  // namespace vm
