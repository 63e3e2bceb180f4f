// Pixel effects that recolour the working pixel, mostly from the screen under
// it: blends with the screen, colour patterns from the position, dithering,
// colour noise, neighbour sampling, the master colours, and "Magnetic", which
// turns the pull of magnet factories into a two-part result. The 3 x 3
// filters live in kernel_filters.cpp. Channels are 16-bit and wrap where no
// clamp is named; the canvas receives their low 8 bits.

#include <cmath>
#include <cstdlib>

#include "effects/block_plotting.h"
#include "effects/effect_level_helpers.h"
#include "effects/effect_table.h"
#include "effects/filter_screen.h"
#include "effects/magnetic_pull.h"
#include "effects/neighbour_sample.h"
#include "effects/screen_box.h"

namespace vm {
namespace {

// The working colour gives way to the screen colour by the screen pixel's
// distance from mid-grey: w = (|sr + sg + sb - 382| * 100) div (382 - P1 div 5).
void Overlay(LevelCall& c) {
  const LevelParams p = Params(c);
  const RGB s = ScreenAt(c, c.x, c.y);
  const int distance = std::abs(s.r + s.g + s.b - 382);
  const std::int16_t w = Wrap16(Div(distance * 100, Wrap16(382 - p.P1 / 5)));
  auto blend = [w](std::int16_t working, int screen) {
    return ClampChannel(Wrap16(Div(Wrap16(working * Wrap16(100 - w)), 100) + Div(Wrap16(screen * w), 100)));
  };
  c.r = blend(c.r, s.r);
  c.g = blend(c.g, s.g);
  c.b = blend(c.b, s.b);
}

// Adds change(channel) to each of r, g, b; no clamp.
template <typename Change>
void ShiftChannels(LevelCall& c, Change change) {
  c.r = Wrap16(c.r + change(c.r));
  c.g = Wrap16(c.g + change(c.g));
  c.b = Wrap16(c.b + change(c.b));
}

// c + round(sin(x / P1) + sin(y / P1) + sin(c / P1)).
void Miscellaneous1(LevelCall& c) {
  const double d = Params(c).P1;
  const double waves = std::sin(CheckedQuotient(c.x, d)) + std::sin(CheckedQuotient(c.y, d));
  ShiftChannels(c, [&](int v) { return Round(waves + std::sin(CheckedQuotient(v, d))); });
}

// c + x div P1 + y div P1.
void Miscellaneous2(LevelCall& c) {
  const std::int16_t d = Params(c).P1;
  const int shift = Wrap16(Div(c.x, d) + Div(c.y, d));
  ShiftChannels(c, [shift](int) { return shift; });
}

// c + (y div P1) * (x div P1).
void Miscellaneous3(LevelCall& c) {
  const std::int16_t d = Params(c).P1;
  const int shift = Wrap16(Div(c.y, d) * Div(c.x, d));
  ShiftChannels(c, [shift](int) { return shift; });
}

// k = P1 * 10: c + round(sin(c / k) * 20 * (sin(y / k) * 20 * (sin(x / k) * 20))).
void Miscellaneous4(LevelCall& c) {
  const double k = Wrap16(Params(c).P1 * 10);
  const double sx = std::sin(CheckedQuotient(c.x, k)) * 20.0;
  const double sy = std::sin(CheckedQuotient(c.y, k)) * 20.0;
  ShiftChannels(c, [&](int v) { return Round(std::sin(CheckedQuotient(v, k)) * 20.0 * (sy * sx)); });
}

// The pull of the magnets on channel P1 at strength P2, scaled by P3 and P4
// (the products wrap to 16 bits) as the X and Y parts of the result.
void Magnetic(LevelCall& c) {
  const LevelParams p = Params(c);
  const MagneticPullXY pull = MagneticPull(c.m, c.x, c.y, p.P1, p.P2);
  c.ResultX = static_cast<float>(Wrap16(pull.dx * p.P3) / 1000.0);
  c.ResultY = static_cast<float>(Wrap16(pull.dy * p.P4) / 1000.0);
  c.TwoPartResult = true;
}

// Moves one channel pair toward each other by at most P2; true when a step
// ran, even a step of 0 (so a strength of 0 still redraws the pair).
// The two steps run one after the other, so a strength above half the
// difference can carry the pair across and back.
bool DitherChannel(std::int16_t strength, std::int16_t& a, std::int16_t& b) {
  bool changed = false;
  if (b < a) {
    const std::int16_t d = Min(strength, Min(a, Wrap16(255 - b)));
    a = Wrap16(a - d);
    b = Wrap16(b + d);
    changed = true;
  }
  if (b > a) {
    const std::int16_t d = Min(strength, Min(b, Wrap16(255 - a)));
    a = Wrap16(a + d);
    b = Wrap16(b - d);
    changed = true;
  }
  return changed;
}

// Dithers the screen pixel with a random partner within P1 / 2; the working
// colour is never used. With P3 = 0 the working pixel is always dropped.
void Dither(LevelCall& c) {
  const LevelParams p = Params(c);
  const int dx = c.m.Rng.Random(p.P1) - p.P1 / 2;
  const int dy = c.m.Rng.Random(p.P1) - p.P1 / 2;
  const int px = Wrap16(c.x + dx), py = Wrap16(c.y + dy);
  if (InsideFilterArea(c.m.canvas, px, py)) {
    const RGB sa = ScreenAt(c, c.x, c.y), sb = ScreenAt(c, px, py);
    std::int16_t a[3] = {sa.r, sa.g, sa.b}, b[3] = {sb.r, sb.g, sb.b};
    bool changed = false;
    for (int ch = 0; ch < 3; ++ch) changed |= DitherChannel(p.P2, a[ch], b[ch]);
    if (changed) {
      PlotPixelAtNextLevel(c, c.x, c.y, a[0], a[1], a[2], c.alpha);
      ExtendChangedAreaAround(c.m, c.x, c.y);
      PlotPixelAtNextLevel(c, px, py, b[0], b[1], b[2], c.alpha);
      ExtendChangedAreaAround(c.m, px, py);
      c.Consumed = true;
    }
  }
  if (p.P3 == 0) c.Consumed = true;
}

// The screen colour, given random offsets within P2 / 2 when one of the four
// side neighbours is within P1 of it in some channel; limited to 0..255.
void NaturalizeColor(LevelCall& c) {
  const LevelParams p = Params(c);
  const RGB s = ScreenAt(c, c.x, c.y);
  static constexpr NeighbourOffset kSides[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  bool matched = false;
  for (const NeighbourOffset o : kSides) {
    const int nx = c.x + o.dx, ny = c.y + o.dy;
    if (!InsideFilterArea(c.m.canvas, nx, ny)) continue;
    const RGB n = ScreenAt(c, nx, ny);
    matched = std::abs(n.r - s.r) < p.P1 || std::abs(n.g - s.g) < p.P1 || std::abs(n.b - s.b) < p.P1;
    if (matched) break;
  }
  int r = s.r, g = s.g, b = s.b;
  if (matched) {
    r += c.m.Rng.Random(p.P2) - p.P2 / 2;
    g += c.m.Rng.Random(p.P2) - p.P2 / 2;
    b += c.m.Rng.Random(p.P2) - p.P2 / 2;
  }
  c.r = ClampChannel(r);
  c.g = ClampChannel(g);
  c.b = ClampChannel(b);
}

// The colour from the eight neighbours: their unscaled sum (P1 = 0), the one
// with the largest (1) or smallest (2) channel sum, the first on ties, or the
// channel-wise maximum (3) or minimum (4). Unlike the filters, the last
// column and row are read like any other; only reads off the canvas give black.
Rgb16 SampleAt(const Canvas& canvas, int readBuffer, int x, int y, int mode) {
  ScreenBox box;
  return BoxOnCanvas(canvas, readBuffer, x, y, box) ? SampleNeighbours(box, mode)
                                                    : SampleNeighbours(CheckedScreen{canvas, readBuffer, x, y}, mode);
}

void ColorSample(LevelCall& c) {
  const Rgb16 s = SampleAt(c.m.canvas, c.ctx.ReadBuffer, c.x, c.y, Params(c).P1);
  c.r = s.r;
  c.g = s.g;
  c.b = s.b;
}
// Each pixel is written with the low 8 bits of its sample, as the pipeline
// writes a working colour (a draw-type pixel's alpha, at most 0, blends
// nothing).
bool ColorSampleBlock(const PixelBlock& b) {
  Canvas& canvas = b.m.canvas;
  const int readBuffer = b.m.Draw.ctx.ReadBuffer, writeBuffer = b.m.Draw.ctx.WriteBuffer;
  const int mode = ParamsOfLevel(b.m.Draw.ctx, 0).P1;
  ForEachPixelInRowOrder(b, [&](int x, int y) VM_ALWAYS_INLINE {
    const Rgb16 s = SampleAt(canvas, readBuffer, x, y, mode);
    canvas.WritePixel(writeBuffer, x, y, static_cast<std::uint8_t>(s.r), static_cast<std::uint8_t>(s.g),
                      static_cast<std::uint8_t>(s.b));
  });
  return true;
}

// "Master Color 1" .. "Master Color 8" (kinds 59..66): the colour of master
// colour kind - 58; alpha stays.
constexpr int kFirstMasterColorKind = 59;
void MasterColor(LevelCall& c) {
  const int n = c.ctx.LevelType[c.i] - kFirstMasterColorKind;
  if (n < 0 || n >= kMasterColorCount) return;
  const Colour colour = c.m.Interactive.MasterColor[n];
  c.r = static_cast<std::int16_t>(colour & 0xFF);
  c.g = static_cast<std::int16_t>((colour >> 8) & 0xFF);
  c.b = static_cast<std::int16_t>((colour >> 16) & 0xFF);
}

}  // namespace

void RegisterPixelFilterEffects(EffectTable& t) {
  t.Set(6, Overlay);
  t.Set(8, Miscellaneous1);
  t.Set(9, Miscellaneous2);
  t.Set(10, Miscellaneous3);
  t.Set(11, Miscellaneous4);
  t.Set(17, Magnetic);
  t.Set(19, Dither);
  t.Set(21, NaturalizeColor);
  t.Set(57, ColorSample, ColorSampleBlock);
  for (int n = 0; n < kMasterColorCount; ++n) t.Set(kFirstMasterColorKind + n, MasterColor);
  RegisterKernelFilterEffects(t);
}

}  // namespace vm
