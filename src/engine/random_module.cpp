/*
 * Turns a seed into a recipe of factories and hands the recipe to BuildModule. One SplitMix64
 * generator passes by reference through the helpers that choose, so each draw shifts the ones
 * after it: adding, removing or reordering a draw changes what existing seeds give. An optional
 * backdrop comes first, then the drawing factories, each with two points, a palette and perhaps
 * effect levels, symmetry or history.
 */
#include "engine/random_module.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/split_mix.h"

namespace vm {
namespace {

// Red goes in the low byte, green in the next and blue above them, so 255, 0, 0 gives 0x0000FF.
// Nothing masks the parts, so they must already lie in 0..255.
Colour Rgb(int r, int g, int b) {
  return static_cast<Colour>(r) | (static_cast<Colour>(g) << 8) | (static_cast<Colour>(b) << 16);
}

// Hue 0..359, saturation and value 0..255, in whole numbers.
Colour Hsv(int hue, int sat, int val) {
  // Palettes pass hues such as h - 30 plus a jitter, and a C++ remainder keeps its sign: -38 % 360
  // is -38, which the added 360 turns into 322.
  hue = ((hue % 360) + 360) % 360;
  // f is the way through the 60-degree sector, scaled to 0..250. Hue 90, saturation 255 and value
  // 200 give sector 1, f 127, p 0 and q 100, so the colour is Rgb(100, 200, 0).
  const int sector = hue / 60, f = (hue % 60) * 255 / 60;
  const int p = val * (255 - sat) / 255, q = val * (255 - sat * f / 255) / 255,
            t = val * (255 - sat * (255 - f) / 255) / 255;
  switch (sector) {
    case 0:
      return Rgb(val, t, p);
    case 1:
      return Rgb(q, val, p);
    case 2:
      return Rgb(p, val, t);
    case 3:
      return Rgb(p, q, val);
    case 4:
      return Rgb(t, p, val);
    default:
      return Rgb(val, p, q);
  }
}

// Hues that sit well together: analogous, complementary, split complementary,
// triadic or one hue in several shades.
std::vector<int> PaletteHues(SplitMix64& r) {
  const int h = r.Between(0, 359);
  switch (r.Between(0, 4)) {
    case 0:
      // These hues may fall below 0 or above 359; Hsv wraps them.
      return {h, h + 30, h - 30};
    case 1:
      return {h, h + 180, h + 10};
    case 2:
      return {h, h + 150, h + 210};
    case 3:
      return {h, h + 120, h + 240};
    default:
      return {h, h, h};
  }
}

std::vector<Colour> Palette(SplitMix64& r) {
  std::vector<Colour> colours;
  const int count = r.Between(2, 5);
  const std::vector<int> hues = PaletteHues(r);
  for (int i = 0; i < count; ++i) {
    // Five colours over three hues use the first two hues twice; the jitter and the fresh
    // saturation and value tell such colours apart.
    const int hue = hues[static_cast<std::size_t>(i) % hues.size()] + r.Between(-8, 8);
    const int sat = r.Between(120, 255);
    colours.push_back(Hsv(hue, sat, r.Between(150, 255)));
  }
  return colours;
}

// A function effect that reaches a destination: its result picks a colour of
// the range, tints the working colour or mixes toward the range.
LevelRecipe FunctionLevel(SplitMix64& r) {
  LevelRecipe l;
  // The weights add up to 16, so effect 39 comes 3 times in 16.
  l.effect = r.Weighted<std::uint8_t>({{39, 3}, {43, 3}, {12, 2}, {13, 2}, {44, 1}, {45, 2}, {50, 1}, {28, 2}});
  // Drawn before the switch, so it uses up a draw even for the effects that never read it. Moving
  // it into the cases would change the modules of existing seeds.
  const auto scale = static_cast<std::int16_t>(r.Between(60, 400));
  switch (l.effect) {
    case 39:
      l.p = {scale, scale, static_cast<std::int16_t>(r.Between(2, 5)), 1, 1};
      break;
    case 43:
      l.p = {scale, scale, 500, 2000, static_cast<std::int16_t>(r.Between(2, 5))};
      break;
    case 12:
    case 13:
      // Items in braces are evaluated left to right, so two draws in one list keep their order.
      // Plain function arguments give no such promise.
      l.p = {static_cast<std::int16_t>(r.Between(1, 6)), static_cast<std::int16_t>(r.Between(1, 6))};
      break;
    case 44:
    case 45:
      l.p = {1, 1};
      break;
    case 50:
      l.p = {static_cast<std::int16_t>(r.Between(10, 100))};
      break;
    // Of the effects listed above, only 28 gets here; a new one needs its own case unless these
    // parameters suit it.
    default:
      l.p = {0, 0, static_cast<std::int16_t>(r.Between(8, 40))};
      break;
  }
  // Destination 5 takes three signed draws, the other two a fixed 199 and one draw, so the choice
  // also decides how far the generator moves on.
  l.destination = r.Weighted<std::uint8_t>({{3, 4}, {5, 2}, {33, 2}});
  if (l.destination == 5)
    l.d = {static_cast<std::int16_t>(r.Between(-150, 200)), static_cast<std::int16_t>(r.Between(-150, 200)),
           static_cast<std::int16_t>(r.Between(-150, 200)), 0};
  else
    l.d = {199, static_cast<std::int16_t>(r.Between(300, 900)), 0, 0};
  return l;
}

// A level that copies the pixel: symmetry around the centre, a mirror, a fat dot.
LevelRecipe CopyLevel(SplitMix64& r) {
  LevelRecipe l;
  l.effect = r.Weighted<std::uint8_t>({{5, 2}, {18, 3}, {7, 1}});
  if (l.effect == 5) l.p = {static_cast<std::int16_t>(r.Between(3, 6)), 0, 0};
  if (l.effect == 18) l.p = {static_cast<std::int16_t>(r.Between(0, 2)), 0};
  if (l.effect == 7) l.p = {static_cast<std::int16_t>(r.Between(2, 4)), static_cast<std::int16_t>(r.Between(2, 4))};
  return l;
}

std::int16_t I16(int v) { return static_cast<std::int16_t>(v); }

// The speed is never 0 and never larger than max in size. max must be at least 1, or Between would
// divide by zero.
std::int16_t SignedSpeed(SplitMix64& r, std::int16_t max) {
  const int speed = r.Between(1, max);
  return I16(r.Chance(50) ? speed : -speed);
}

PointRecipe RandomPoint(SplitMix64& r, int width, int height) {
  PointRecipe p;
  // The start lies in the middle three quarters of the canvas: for a width of 640, x is 80..560.
  p.x = I16(r.Between(width / 8, width * 7 / 8));
  p.y = I16(r.Between(height / 8, height * 7 / 8));
  // Drawn before vx and vy, which take it as their bound.
  p.maxSpeed = I16(r.Between(4, 14));
  p.vx = SignedSpeed(r, p.maxSpeed);
  p.vy = SignedSpeed(r, p.maxSpeed);
  p.wall = r.Weighted<std::uint8_t>({{1, 4}, {0, 2}, {2, 1}});
  return p;
}

FactoryRecipe RandomFactory(SplitMix64& r, int index, int width, int height) {
  FactoryRecipe f;
  f.name = "R" + std::to_string(index + 1);
  // Shapes whose area is filled keep point 2 close to point 1, so a cycle
  // stays cheap; outlines stay within a modest size, lines may span the canvas.
  f.draw = r.Weighted<std::uint8_t>({{2, 4},
                                     {30, 2},
                                     {31, 1},
                                     {11, 2},
                                     {12, 2},
                                     {3, 1},
                                     {4, 1},
                                     {5, 2},
                                     {6, 1},
                                     {8, 2},
                                     {9, 1},
                                     {1, 1},
                                     {21, 1},
                                     {40, 2}});
  f.points = {RandomPoint(r, width, height), RandomPoint(r, width, height)};
  // Draw types in neither group keep the tether PointRecipe starts with. A new type in the table
  // above must be sorted into one of these groups if its second point has to stay near the first.
  const bool filled = f.draw == 6 || f.draw == 8 || f.draw == 9 || f.draw == 21;
  const bool outline = f.draw == 3 || f.draw == 4 || f.draw == 5;
  if (filled) f.points[1].tether = I16(r.Between(8, 40));
  if (outline) f.points[1].tether = I16(r.Between(20, 120));
  switch (f.draw) {
    case 1:
      f.drawsPerCycle = I16(r.Between(5, 40));
      break;
    case 21:
      f.strength = {I16(r.Between(50, 400))};
      break;
    case 40:
      f.strength = {I16(r.Between(5, 25)), I16(r.Between(20, 90)), 0};
      break;
    // Type 9 keeps the strength FactoryRecipe starts with; without this case it would get the
    // default branch's value and one more draw.
    case 9:
      break;
    default:
      f.strength = {I16(r.Weighted<int>({{1, 4}, {2, 2}}))};
      break;
  }
  f.colours = Palette(r);
  // Palette returns at least two colours, so front() has one to give.
  f.hilight = r.Chance(60) ? Rgb(255, 255, 255) : f.colours.front();
  // All three ranges are drawn before Weighted draws its pick, so this line takes four draws
  // whichever range wins.
  f.colourLife = I16(r.Weighted<int>({{r.Between(20, 120), 2}, {r.Between(120, 600), 3}, {r.Between(600, 2000), 1}}));
  // When both levels are chosen, the function level comes before the copy level.
  if (r.Chance(45)) f.levels.push_back(FunctionLevel(r));
  if (r.Chance(30)) f.levels.push_back(CopyLevel(r));
  if (r.Chance(20)) f.symmetry = I16(r.Between(3, 6));
  if (r.Chance(15)) {
    f.mirrorHorz = 1;
    // The vertical mirror is only tried once the horizontal one is on.
    f.mirrorVert = static_cast<std::uint8_t>(r.Chance(50) ? 1 : 0);
  }
  if (r.Chance(15)) f.history = I16(r.Between(10, 60));
  return f;
}

// A dark gradient under everything, drawn once.
FactoryRecipe RandomBackdrop(SplitMix64& r, int width, int height) {
  FactoryRecipe f;
  f.name = "BAK";
  f.draw = static_cast<std::uint8_t>(r.Between(13, 20));  // the high-lighted boxes
  // Two still points at opposite corners span the whole canvas; the last pixel is at width - 1 and
  // height - 1.
  f.points = {PointRecipe{.x = 0, .y = 0, .vx = 0, .vy = 0, .maxSpeed = 0},
              PointRecipe{.x = I16(width - 1), .y = I16(height - 1), .vx = 0, .vy = 0, .maxSpeed = 0}};
  const int hue = r.Between(0, 359);
  // Every draw is a statement of its own: the order of the draws is the module.
  const int sat = r.Between(100, 255);
  f.colours = {Hsv(hue, sat, r.Between(0, 40))};
  const int lightHue = hue + r.Between(-60, 60);
  const int lightSat = r.Between(80, 255);
  // The brightness starts at 40, where the base colour's range ends, so the highlight is never
  // given a lower value than the base.
  f.hilight = Hsv(lightHue, lightSat, r.Between(40, 110));
  f.colourLife = 1;
  f.totalLife = 1;
  return f;
}

}  // namespace

// The size matters as well as the seed, because the ranges for the points come from it: a seed
// gives the same recipe only at the same width and height.
ModuleRecipe RandomModuleRecipe(std::uint32_t seed, int width, int height) {
  SplitMix64 r(seed);
  ModuleRecipe m;
  m.title = "Random " + std::to_string(seed);
  m.creator = "Vistamill random module, seed " + std::to_string(seed);
  m.description = "Made from seed " + std::to_string(seed) + "; vistamill-render --random " + std::to_string(seed) +
                  " makes it again.";
  m.width = width;
  m.height = height;
  const bool backdrop = r.Chance(60);
  if (backdrop) m.factories.push_back(RandomBackdrop(r, width, height));
  // A backdrop takes one of the six places, so a pick of 6 is then cut to 5. The pick is drawn
  // either way.
  const int count = std::min(r.Weighted<int>({{1, 2}, {2, 4}, {3, 4}, {4, 2}, {5, 1}, {6, 1}}), backdrop ? 5 : 6);
  for (int i = 0; i < count; ++i) m.factories.push_back(RandomFactory(r, i, width, height));
  return m;
}

void MakeRandomModule(Module& m, std::uint32_t seed, int width, int height) {
  BuildModule(m, RandomModuleRecipe(seed, width, height));
}

}  // namespace vm
