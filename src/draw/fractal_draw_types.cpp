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
  CountPlots(DrawCall& c, int maxCount, bool maxIsHighlight) : pixels_(c.m) {
    const TDrawContext& ctx = c.ctx;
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
  void Plot(DrawCall& c, int x, int y, int count) {
    c.ctx.DrawResult = result_[count];
    const Rgb16 colour = colour_[count];
    pixels_.Plot(Wrap16(x), Wrap16(y), colour.r, colour.g, colour.b);
  }

  // A round whose pixels the pipeline would only write: no level in use, no
  // level-1 effect or destination, no detail trace, a work limit the one
  // level call of each pixel keeps within, and sides that keep every pixel's
  // 16-bit place a different one. Such a round's pixels (opaque, alpha 0)
  // are written by Write on whichever thread counted them.
  static bool WritesStraight(const Module& m, int columns, int rows) {
    const TDrawContext& ctx = m.Draw.ctx;
    return ctx.LevelCount == 0 && ctx.LevelType[0] == 0 && ctx.LevelObjectType[0] == 0 && ctx.DetailTraceOn == 0 &&
           m.Draw.flow.WorkLimit >= 1 && columns <= 65536 && rows <= 65536;
  }
  // What the pipeline does with such a pixel: its colour, cut to 8 bits, at
  // its place, clipped to the canvas.
  void Write(Module& m, int x, int y, int count) const {
    const Rgb16 colour = colour_[count];
    m.canvas.WritePixel(m.Draw.ctx.WriteBuffer, Wrap16(x), Wrap16(y), static_cast<std::uint8_t>(colour.r),
                        static_cast<std::uint8_t>(colour.g), static_cast<std::uint8_t>(colour.b));
  }
  // After a round written straight: what the pipeline leaves behind once the
  // last of `pixels` pixels, of count lastCount, has passed it.
  void EndStraightRound(Module& m, std::int64_t pixels, int lastCount) const {
    m.Draw.ctx.DrawResult = result_[lastCount];
    StartWorkingPixel(m.Draw.flow);
    m.Draw.flow.LevelCalls = 1;
    m.Draw.WorkCount = static_cast<std::uint32_t>(m.Draw.WorkCount + static_cast<std::uint64_t>(pixels));
  }

 private:
  static constexpr int kCounts = 256;
  static_assert(kMaxMapCount < kCounts && kMaxComplexCount < kCounts);
  PlannedPixels pixels_;
  Rgb16 colour_[kCounts]{};
  float result_[kCounts]{};
};

// The coordinate of each row of a rectangle, worked out once per round.
template <class RowFn>
auto RowCoordinates(int rows, RowFn at) {
  std::vector<decltype(at(0))> ys(static_cast<std::size_t>(rows));
  for (int row = 0; row < rows; ++row) ys[static_cast<std::size_t>(row)] = at(row);
  return ys;
}

// The counts of the pixels [first, first + n) of a `rows`-row rectangle, in
// the plain loop's order, to out[0 .. n): the starting points of up to
// kEscapeBatch pixels at a time go into the batch a piece of a column at a
// time (batch.Add(column, row, at, length) writes entries at .. at + length
// - 1 for rows row ...), and batch.Count(size, out) counts the first `size`.
constexpr int kEscapeBatch = 1024;
template <class Batch>
void CountInBatches(Batch& batch, std::int64_t first, int n, int rows, std::uint8_t* out) {
  int size = 0;
  ForEachColumnRun(first, n, rows, [&](int column, int row, std::int64_t, int length) {
    for (int r = 0; r < length;) {
      const int take = std::min(length - r, kEscapeBatch - size);
      batch.Add(column, row + r, size, take);
      size += take;
      r += take;
      if (size == kEscapeBatch) {
        batch.Count(size, out);
        out += size;
        size = 0;
      }
    }
  });
  if (size > 0) batch.Count(size, out);
}

// "Time Escape Fractal": pixel (i, j) starts at (i dx + xmin, ymax - j dy).
class MapBatch {
 public:
  MapBatch(const QuadraticMap& map, float xmin, float dx, const float* rowY, EscapeLanes lanes)
      : map_(map), xmin_(xmin), dx_(dx), rowY_(rowY), lanes_(lanes) {}
  void Add(int column, int row, int at, int length) {
    const float x = static_cast<float>(column) * dx_ + xmin_;
    for (int r = 0; r < length; ++r) {
      x_[at + r] = x;
      y_[at + r] = rowY_[row + r];
    }
  }
  void Count(int size, std::uint8_t* out) const { MapEscapeCounts(lanes_, map_, {x_, y_}, size, out); }

 private:
  const QuadraticMap& map_;
  float xmin_, dx_;
  const float* rowY_;
  EscapeLanes lanes_;
  float x_[kEscapeBatch], y_[kEscapeBatch];
};

// "Mandelbrot": z = 0 and c = the pixel; "Julia Set": z = the pixel and c = k.
class ComplexBatch {
 public:
  ComplexBatch(const ComplexView& view, const double* rowY, bool julia, const JuliaConstant& k, EscapeLanes lanes)
      : view_(view), rowY_(rowY), julia_(julia), k_(k), lanes_(lanes) {}
  void Add(int column, int row, int at, int length) {
    const double x = column * view_.dx + view_.left;
    for (int r = 0; r < length; ++r) {
      const double y = rowY_[row + r];
      zx_[at + r] = julia_ ? x : 0.0;
      zy_[at + r] = julia_ ? y : 0.0;
      cr_[at + r] = julia_ ? k_.cr : x;
      ci_[at + r] = julia_ ? k_.ci : y;
    }
  }
  void Count(int size, std::uint8_t* out) const { EscapeCounts(lanes_, {zx_, zy_, cr_, ci_}, size, out); }

 private:
  const ComplexView& view_;
  const double* rowY_;
  bool julia_;
  JuliaConstant k_;
  EscapeLanes lanes_;
  double zx_[kEscapeBatch], zy_[kEscapeBatch], cr_[kEscapeBatch], ci_[kEscapeBatch];
};

// The counts of a columns x rows rectangle from (left, top), filled by
// fill(first, n, out), in the colours of plots: written straight on every
// thread where the pipeline would only write them, else handed to the
// pipeline one by one in the plain loop's order.
template <class FillFn>
void PlotCounts(DrawCall& c, CountPlots& plots, int columns, int rows, int left, int top, FillFn& fill) {
  if (columns <= 0 || rows <= 0) return;
  if (CountPlots::WritesStraight(c.m, columns, rows)) {
    int lastCount = 0;
    ForEachFilledCountWrittenAnywhere(
        columns, rows, fill,
        [&](int column, int row, int n) {
          plots.Write(c.m, left + column, top + row, n);
          if (column == columns - 1 && row == rows - 1) lastCount = n;  // one pixel, one thread
        },
        c.m.Cancel);
    plots.EndStraightRound(c.m, std::int64_t{columns} * rows, lastCount);
    return;
  }
  ForEachFilledCount(
      columns, rows, fill, [&](int column, int row, int n) { plots.Plot(c, left + column, top + row, n); }, c.m.Cancel);
}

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
  CountPlots plots(c, kMaxMapCount, false);
  const EscapeLanes lanes = BestEscapeLanes();
  const std::vector<float> rowY = RowCoordinates(h + 1, [&](int j) { return ymax - static_cast<float>(j) * dy; });
  auto fill = [&](std::int64_t first, int n, std::uint8_t* out) {
    MapBatch b(map, xmin, dx, rowY.data(), lanes);
    CountInBatches(b, first, n, h + 1, out);
  };
  PlotCounts(c, plots, w + 1, h + 1, left, top, fill);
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

// The w x h pixels from (xs, ys) (the far column and row stay untouched).
void DrawComplexEscape(DrawCall& c, const ComplexView& view, bool julia) {
  const int xs = std::min(c.x1, c.x2), ys = std::min(c.y1, c.y2);
  const JuliaConstant k = julia ? ReadJuliaConstant(ReadDrawParams(c.ctx).s6, c.m.Rng) : JuliaConstant{};
  const EscapeLanes lanes = BestEscapeLanes();
  CountPlots plots(c, kMaxComplexCount, true);
  const std::vector<double> rowY = RowCoordinates(view.h, [&](int row) { return row * view.dy + view.top; });
  auto fill = [&](std::int64_t first, int n, std::uint8_t* out) {
    ComplexBatch b(view, rowY.data(), julia, k, lanes);
    CountInBatches(b, first, n, view.h, out);
  };
  PlotCounts(c, plots, view.w, view.h, xs, ys, fill);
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
