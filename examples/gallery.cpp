// The gallery's recipes. Each module shows one idea of the program and
// together they use every draw type and every effect. Cycles are kept cheap
// (lines, dots, small shapes; big areas only once, at the start) so that a
// module opens to a picture within a few seconds.

#include "gallery.h"

#include <string>

#include "state/module.h"

namespace vm {
namespace {

// Packs the three channels into one integer with red in the low byte, green in the next and blue
// above it, so Rgb(10, 10, 40) is 10 + 10 * 256 + 40 * 65536 = 2624010. Nothing masks the
// arguments: a channel above 255 would spill into its neighbour, so keep each within 0 to 255, as
// the calls here do.
constexpr Colour Rgb(int r, int g, int b) {
  return static_cast<Colour>(r) | (static_cast<Colour>(g) << 8) | (static_cast<Colour>(b) << 16);
}

// The canvas size the recipes are laid out for. Most points, tethers and tile sizes below are
// plain numbers chosen for 640 x 480, so changing these two moves just the corners written as kW -
// 1 and kH - 1 and leaves the rest of each picture where it was.
constexpr int kW = 640, kH = 480;
const char* const kCreator = "The Vistamill project";

// Draw types.
enum : std::uint8_t {
  // The numbers come from position alone, from kNone = 0 to kFeather = 40, and they are stored as
  // they are in a recipe's draw field. An entry put in or taken out anywhere but at the end
  // renumbers those after it and turns their factories into other draw types.
  kNone,
  kDot,
  kLine,
  kEllipse,
  kBox,
  kCircle,
  kFilledEllipse,
  kFilledBox,
  kFilledCircle,
  kSphere,
  kPyramid,
  kLineEndLight,
  kLineCenterLight,
  kLightRight,
  kLightLeft,
  kLightBottom,
  kLightTop,
  kLightBottomRight,
  kLightBottomLeft,
  kLightTopRight,
  kLightTopLeft,
  kPixelStorm,
  kShrink,
  kGrow,
  kShiftUp,
  kShiftDown,
  kShiftLeft,
  kShiftRight,
  kPickup,
  kBitmap,
  kLargeLineFade,
  kSmallLineFade,
  kEscapeFractal,
  kPatternGen,
  kTurtle,
  kMandelbrot,
  kJulia,
  kClearScreen,
  kMessageBox,
  kDla,
  kFeather
};

// Destinations and modifiers used below.
enum : std::uint8_t { kNewRgb = 1, kNewXy = 2, kIndexRgb = 3, kSRgbAdd = 4, kWRgbAdd = 5, kXyAdd = 6 };
// These numbers share the destination field with the group above but are not contiguous, so each
// is written out. The destination decides what a level's function result acts on: colour, place,
// range index, or whether a pixel stays.
enum : std::uint8_t { kSRgbWRgbMix = 28, kWFilter = 29, kWRgbIndexMix = 33, kWRgbRamp = 35 };
// Modifiers are numbered apart from destinations: 4 is kAddAmount here and kSRgbAdd above. Both
// kinds are plain 8-bit enumerators, so the compiler does not notice one written in the other's
// field.
enum : std::uint8_t { kInvert = 1, kAbsolute = 2, kAddAmount = 4, kMultiply = 6, kMix = 9, kMixPrevious = 16 };

// Wall reactions and path corrections.
enum : std::uint8_t { kBounce = 0, kRandomBounce = 1, kWrapAround = 2, kClockwise = 4 };
// Path corrections go into a point's path field. The enums here are unscoped and share one
// namespace, which is why some names end in Path: kCirclePath is correction 3 while kCircle is
// draw type 5, and kFeatherPath is 11 while kFeather is 40.
enum : std::uint8_t {
  kRelative = 1,
  kFollow = 2,
  kCirclePath = 3,
  kWavePath = 4,
  kSpiral = 5,
  kSpiralTriangle = 6,
  kMandela = 7,
  kMandelaXz = 8,
  kKlein = 9,
  kKleinXz = 10,
  kFeatherPath = 11,
  kCoverLeftRight = 12,
  kCoverTopBottom = 13,
  kJitterPath = 16,
  kAbsolutePath = 17,
  kTilePath = 18
};

// A point that starts at (x, y) moving by (vx, vy).
PointRecipe At(std::int16_t x, std::int16_t y, std::int16_t vx = 4, std::int16_t vy = 4, std::int16_t max = 10) {
  // Fields not named here, such as tether and path, keep the defaults of PointRecipe. A point that
  // needs a tether is therefore written out in braces in the recipes below, and there the tether
  // sits on the second point of the pair.
  return {.x = x, .y = y, .vx = vx, .vy = vy, .maxSpeed = max};
}
// A point that stays where it is.
PointRecipe Fixed(std::int16_t x, std::int16_t y) { return {.x = x, .y = y, .vx = 0, .vy = 0, .maxSpeed = 0}; }
// Works on its own copy of the point and hands it back, so it can wrap At or Fixed in place. All
// three strengths are replaced, with those left out set to 0: Path(Fixed(320, 240), kCirclePath,
// 150, 3) carries {150, 3, 0}. The velocity stays, so around Fixed the correction is the sole
// source of motion, while around At it comes on top of the drift.
PointRecipe Path(PointRecipe p, std::uint8_t path, std::int16_t s1, std::int16_t s2 = 0, std::int16_t s3 = 0) {
  p.path = path;
  p.pathStrength = {s1, s2, s3};
  return p;
}

// A function effect whose result picks a colour of the range.
LevelRecipe Indexed(std::uint8_t effect, std::array<std::int16_t, 5> p, std::string p6 = "") {
  // The destination boxes are the same for each level made here, 199 and three zeros. A level that
  // needs a modifier or other destination numbers has to be written out in full, as the recipes
  // below do in places.
  return {.effect = effect, .p = p, .p6 = std::move(p6), .destination = kIndexRgb, .d = {199, 0, 0, 0}};
}
// A function effect whose result adds to the working colour.
LevelRecipe Tinted(std::uint8_t effect, std::array<std::int16_t, 5> p, std::array<std::int16_t, 4> rgb) {
  // The first three numbers are red, green and blue amounts and may be negative, which takes
  // colour away: {-160, -160, -160, 0} darkens where the function is high. There is no parameter
  // for the text line or for a modifier.
  return {.effect = effect, .p = p, .destination = kWRgbAdd, .d = rgb};
}
// For effects that do their work on the pixel themselves: destination and modifier stay at the
// defaults of LevelRecipe. Numbers left out are 0, so Plain(6, {60}) passes {60, 0, 0, 0, 0} and
// Plain(33) passes five zeros.
LevelRecipe Plain(std::uint8_t effect, std::array<std::int16_t, 5> p = {}, std::string p6 = "") {
  return {.effect = effect, .p = p, .p6 = std::move(p6)};
}

// A one-off backdrop over the whole canvas, blended from colour to high-light.
FactoryRecipe Backdrop(std::uint8_t draw, Colour from, Colour to, std::vector<LevelRecipe> levels = {}) {
  // Both corners are fixed and the total life is 1, so the costly full-canvas fill happens once
  // rather than in each cycle. It stands first in the factory lists that use it, so that the other
  // factories paint over it and are not hidden by it.
  return {.name = "BAK",
          .draw = draw,
          .levels = std::move(levels),
          .points = {Fixed(0, 0), Fixed(kW - 1, kH - 1)},
          .colours = {from},
          .hilight = to,
          .colourLife = 1,
          .totalLife = 1};
}

// Each round is drawn again in black the given number of cycles later, so
// only the latest strokes stay and the picture keeps moving without filling
// up: the erase flag turns the replay's colour to black at the last level.
FactoryRecipe Erased(FactoryRecipe f, std::int16_t cycles) {
  // Sets how many cycles later the replay comes, replacing any history the recipe already had. The
  // factory arrives as a copy, so the caller's recipe is not touched.
  f.history = cycles;
  // The level has to go last. A tint after it would put colour back on the blackened replay and
  // the old strokes would not vanish. That also means levels belong in the recipe given to Erased,
  // not behind it. The amount is -1000 here; with -600, as in Neon Trails, a replay is just
  // dimmed.
  f.levels.push_back({.effect = 54, .p = {-1000, 0}, .destination = kWRgbAdd, .d = {255, 255, 255, 0}});
  return f;
}

// Meant for a recipe's finish hook, which gets the factory record itself: it writes the record's
// magnet settings directly. The channel is what ties a magnet to the points it pulls, so it must
// equal the one PulledByChannel1 gives those points.
void Magnet(TFactoryRecord& r, std::int16_t channel, std::int16_t strength) {
  TMagneticSettings& g = r.Magnetics;
  g.Channel.value = channel;
  g.Strength.value = strength;
  g.LifeOn.value = 30000;
  g.AttractToCPoint = 1;
  g.FadeDistance.value = 120;
}

// Has the signature of a finish hook, so a recipe can name it without a lambda. It goes through
// all the points of the record, not just those the recipe lists, and puts them on channel 1, the
// channel both magnets of Magnetic Dance use.
void PulledByChannel1(TFactoryRecord& r) {
  for (TControlPointSettings& p : r.Point) p.MagneticChannel.value = 1;
}

using Shelf = std::vector<GalleryModule>;

// Appends the module at the end of the shelf, taking its arguments by value and moving them in.
// Code that sets further module fields through g.back() relies on this and must follow its Add
// directly; another Add in between would send the setting to the wrong module.
void Add(Shelf& g, std::string name, std::string title, std::string description, std::vector<FactoryRecipe> f) {
  g.push_back({std::move(name),
               {.title = std::move(title),
                .creator = kCreator,
                .description = std::move(description),
                .factories = std::move(f)}});
}

// Lines, magnets, shading, fractals, turtle figures, coral and feathers.
void AddFractalsAndGrowth(Shelf& g) {
  // Erased puts its level behind the turbulence tint, so a pixel is tinted first and blackened
  // last on the replay. The two ends start with opposite horizontal speeds, 3 and -3, and have
  // wave strengths of their own, so the line changes length and tilt as it travels.
  Add(g, "aurora", "Aurora",
      "Long fading lines ride a wave path over a night sky; turbulence tints them green and violet.",
      {Erased({.name = "RIB",
               .draw = kLargeLineFade,
               .strength = {2},
               .levels = {Tinted(39, {300, 120, 4, 1, 1}, {60, 200, 90, 0})},
               .points = {Path(At(100, 200, 3, 2), kWavePath, 60, 8), Path(At(500, 150, -3, 2), kWavePath, 40, 5)},
               .colours = {Rgb(40, 200, 120), Rgb(120, 60, 220), Rgb(30, 160, 200)},
               .colourLife = 300},
              150)});

  // MG2 draws nothing but still gets the magnet settings, which makes it the unseen magnet. Both
  // magnets use channel 1 and DOT's hook puts its points on the same channel; change one of the
  // three and the pull between them is lost. The sphere is erased after 30 cycles and the ribbon
  // after 120, so the ribbon leaves the longer trail.
  Add(g, "magnets", "Magnetic Dance",
      "Two magnets wander the canvas, one glowing, one unseen; ribbons are pulled toward them and the magnetic "
      "effect tints them by the pull they feel.",
      {Erased({.name = "MG1",
               .draw = kSphere,
               .points = {At(160, 240, 3, 2), {.x = 180, .y = 260, .vx = 2, .vy = 2, .maxSpeed = 4, .tether = 24}},
               .colours = {Rgb(200, 60, 40), Rgb(120, 20, 60)},
               .hilight = Rgb(255, 230, 200),
               .colourLife = 200,
               .finish = [](TFactoryRecord& r) { Magnet(r, 1, 1); }},
              30),
       {.name = "MG2",
        .draw = kNone,
        .points = {At(480, 240, -2, 3), At(480, 240)},
        .finish = [](TFactoryRecord& r) { Magnet(r, 1, 1); }},
       Erased({.name = "DOT",
               .draw = kLineCenterLight,
               .strength = {5},
               .levels = {Tinted(17, {1, 100, 300, 300, 0}, {120, -60, 120, 0})},
               .points = {At(320, 60, 6, 5, 14), {.x = 340, .y = 80, .vx = -5, .vy = 6, .maxSpeed = 14, .tether = 70}},
               .colours = {Rgb(255, 220, 80), Rgb(255, 80, 40), Rgb(140, 20, 120), Rgb(30, 40, 160)},
               .hilight = Rgb(255, 255, 255),
               .colourLife = 60,
               .finish = PulledByChannel1},
              120)});

  // The six-fold repeat comes from the factory's symmetry field, not from a level as in Orbits.
  // Nothing erases the spheres, so they gather on the backdrop, which is drawn once and not
  // renewed.
  Add(g, "spheres", "Pearls",
      "Shaded spheres, light at the centre and the colour range at the edge, strung in six-fold symmetry and "
      "blended into the dusk with the overlay effect.",
      {Backdrop(kLightTop, Rgb(10, 10, 40), Rgb(60, 20, 60)),
       {.name = "SPH",
        .draw = kSphere,
        .levels = {Plain(6, {60})},
        .points = {At(260, 180, 5, 3), {.x = 290, .y = 210, .vx = 2, .vy = 2, .maxSpeed = 4, .tether = 24}},
        .colours = {Rgb(180, 40, 90), Rgb(40, 90, 200), Rgb(220, 160, 40)},
        .hilight = Rgb(255, 250, 235),
        .colourLife = 150,
        .symmetry = 6}});

  // The grid follows from the tile size: 640 / 160 = 4 across and 480 / 120 = 4 down. A change of
  // canvas size needs new tile sizes to keep the four by four layout.
  Add(g, "pyramids", "Pyramid Tiles",
      "Blended pyramids in a four by four tile grid; the first miscellaneous effect shifts their colour by place.",
      {{.name = "PYR",
        .draw = kPyramid,
        .levels = {Plain(8, {30})},
        .points = {At(100, 100, 7, 5, 12), {.x = 140, .y = 140, .vx = 3, .vy = 4, .maxSpeed = 8, .tether = 25}},
        .colours = {Rgb(200, 120, 40), Rgb(60, 30, 10), Rgb(230, 200, 120)},
        .hilight = Rgb(255, 240, 200),
        .colourLife = 90,
        .tileX = 160,
        .tileY = 120}});

  // A total life of 1 keeps this full-canvas fractal from being computed again in each cycle. The
  // level sets neither numbers nor modifier: effect 56 supplies the iteration count as its result
  // and the destination mixes in the colour.
  Add(g, "mandelbrot", "Mandelbrot",
      "The classic set, drawn once; \"Use draw result\" hands its iteration counts on, and they mix a second "
      "look-up of the colour range into each pixel.",
      {{.name = "MAN",
        .draw = kMandelbrot,
        .strength = {15500, 16000, 1},
        .levels = {{.effect = 56, .destination = kWRgbIndexMix, .d = {150, 400, 0, 0}}},
        .points = {Fixed(0, 0), Fixed(kW - 1, kH - 1)},
        .colours = {Rgb(10, 10, 60), Rgb(40, 120, 220), Rgb(250, 250, 200), Rgb(220, 120, 20), Rgb(60, 10, 30)},
        .colourLife = 4,
        .totalLife = 1}});

  // Life on 1 and off 1499 give the JUL factory a period of 1 + 1499 = 1500 cycles; in between,
  // the two small factories work on the picture it left. EMB and EDG list no colours because their
  // effects rework the pixels already on the canvas.
  Add(g, "julia", "Julia Relief",
      "A Julia set drawn once; short embossing strokes and an edge detecting ring carve relief into it as they move.",
      {{.name = "JUL",
        .draw = kJulia,
        .strength = {16000, 16000, 1},
        .strength6 = "-0.70176 -0.38420",
        .points = {Fixed(0, 0), Fixed(kW - 1, kH - 1)},
        .colours = {Rgb(20, 0, 40), Rgb(120, 40, 180), Rgb(250, 200, 255), Rgb(40, 200, 220)},
        .colourLife = 3,
        .lifeOn = 1,
        .lifeOff = 1499},
       {.name = "EMB",
        .draw = kLine,
        .strength = {2},
        .levels = {Plain(34, {3})},
        .points = {At(100, 100, 4, 3), {.x = 120, .y = 120, .vx = -3, .vy = 4, .tether = 25}}},
       {.name = "EDG",
        .draw = kCircle,
        .levels = {Plain(33)},
        .points = {At(400, 300, -3, 4), {.x = 440, .y = 340, .vx = -3, .vy = 4, .tether = 60}}}});

  // On for 1 cycle and off for 8999 makes the 9,000-cycle period the description names; keep the
  // two in step. The AA brush paints nothing of its own: it picks up canvas pixels, runs them
  // through the anti-alias level and puts them back.
  Add(g, "escape", "Quadratic Escape",
      "A time-escape fractal of random coefficients, a new one every 9,000 cycles; an anti-alias pass softens it "
      "where a brush wanders.",
      {{.name = "ESC",
        .draw = kEscapeFractal,
        .strength = {16000, 16000, 3, 0, 0},
        .strength6 = "",
        .points = {Fixed(0, 0), Fixed(kW - 1, kH - 1)},
        .colours = {Rgb(30, 10, 60), Rgb(200, 40, 30), Rgb(255, 200, 60), Rgb(60, 180, 200)},
        .colourLife = 3,
        .lifeOn = 1,
        .lifeOff = 8999},
       {.name = "AA",
        .draw = kPickup,
        .levels = {Plain(35, {80, 0})},
        .points = {At(300, 200, 5, 4), {.x = 340, .y = 240, .vx = 5, .vy = 4, .tether = 30}}}});

  // There is no erasing level, backdrop or reset here, so each box covers what earlier boxes left
  // and the picture becomes a patchwork of windows.
  Add(g, "patterns", "Pattern Windows",
      "Pattern generator tiles drawn in boxes that drift and bounce; the second miscellaneous effect shades them.",
      {{.name = "PAT",
        .draw = kPatternGen,
        .strength = {7, 10},
        .levels = {Plain(9, {20})},
        .points = {At(200, 150, 4, 3), {.x = 280, .y = 230, .vx = -3, .vy = 2, .tether = 90}},
        .colours = {Rgb(250, 200, 80), Rgb(40, 160, 120), Rgb(30, 40, 100), Rgb(220, 90, 160)},
        .colourLife = 4}});

  // The turns in the turtle text are 60, -120 and 60, which add up to 0, so the figure ends facing
  // the way it began. That lets a smaller copy stand in for a straight stroke when the figure
  // recurses, as in a Koch curve; other turns should keep the sum at 0.
  Add(g, "turtle", "Turtle Snowflakes",
      "Recursive turtle figures, mirrored both ways about the centre, in icy colours.",
      {Erased({.name = "TRT",
               .draw = kTurtle,
               .strength = {0, 3, 6},
               .strength6 = "A2/ F T60 A2/ F T-120 A2/ F T60 A2/ F",
               .levels = {Plain(18, {2, 0})},
               .points = {At(150, 120, 5, 3), {.x = 200, .y = 170, .vx = 3, .vy = -4, .tether = 90}},
               .colours = {Rgb(200, 240, 255), Rgb(80, 160, 255), Rgb(160, 100, 255), Rgb(255, 255, 255)},
               .colourLife = 60},
              150)});

  // SEA draws one bright line at row kH - 2 = 478, and DLA works in rows 340 to 479, so the seabed
  // lies inside its area and gives the coral something to grow from. Move the line above row 340
  // and there is no bed to start at. The 25 draws per cycle make up for how little each one adds.
  Add(g, "coral", "Coral",
      "Diffusion limited aggregation grows coral up from a bright seabed; the third miscellaneous effect colours "
      "each branch by place.",
      {Backdrop(kLightTopLeft, Rgb(0, 20, 40), Rgb(0, 60, 90)),
       {.name = "SEA",
        .draw = kLine,
        .strength = {2},
        .points = {Fixed(0, kH - 2), Fixed(kW - 1, kH - 2)},
        .colours = {Rgb(255, 200, 160)},
        .colourLife = 1,
        .totalLife = 1},
       {.name = "DLA",
        .draw = kDla,
        .strength = {10, 300, 100, 1},
        .levels = {Plain(10, {40})},
        .points = {Fixed(0, 340), Fixed(kW - 1, kH - 1)},
        .colours = {Rgb(255, 120, 90), Rgb(255, 200, 150), Rgb(200, 60, 90)},
        .colourLife = 80,
        .drawsPerCycle = 25}});

  Add(g, "feathers", "Feathers",
      "A feather brush wanders and bounces; fractal Brownian motion picks its colour from the range. The canvas "
      "starts afresh every 6,100 cycles.",
      {Backdrop(kLightBottomRight, Rgb(40, 20, 10), Rgb(110, 70, 40)),
       {.name = "FTH",
        .draw = kFeather,
        .strength = {20, 60, 0},
        .levels = {Indexed(43, {120, 120, 500, 2000, 4})},
        .points = {At(320, 240, 6, 4, 9), At(320, 240)},
        .colours = {Rgb(250, 220, 150), Rgb(200, 90, 40), Rgb(90, 30, 20), Rgb(240, 240, 220)},
        .colourLife = 400}});
  // The feather factory is not wrapped in Erased, so its strokes pile up until this reset clears
  // them. The description gives the same number to the user; change both together.
  g.back().recipe.autoResetRate = 6100;
}

// Automata and the draw types that move what is already on the canvas.
void AddCanvasWork(Shelf& g) {
  // SOW fills the canvas once, then SED drops a fresh patch every 1 + 9 = 10 cycles so that the
  // automata do not die out. The three automata are on for 1 cycle and off for 1, which halves
  // their cost. FUN alone of the three lists colours, since its result is looked up in the colour
  // range; the other two work on the pixels they pick up.
  Add(g, "life", "Game of Life",
      "Pixel storms seed a classic two-dimensional automaton; a one-dimensional one spreads them in streaks and a "
      "third, built from the automaton function, paints the survivors.",
      {{.name = "SOW",
        .draw = kPixelStorm,
        .strength = {20000},
        .points = {Fixed(0, 0), Fixed(kW - 1, kH - 1)},
        .colours = {Rgb(120, 255, 120)},
        .colourLife = 100,
        .totalLife = 1},
       {.name = "SED",
        .draw = kPixelStorm,
        .strength = {200},
        .points = {At(100, 100, 4, 4), {.x = 200, .y = 200, .vx = 4, .vy = 4, .tether = 120}},
        .colours = {Rgb(120, 255, 120)},
        .colourLife = 100,
        .lifeOn = 1,
        .lifeOff = 9},
       {.name = "CA",
        .draw = kPickup,
        .levels = {Plain(46, {0, 40, -6, 60})},
        .points = {At(300, 200, 4, 5), {.x = 380, .y = 280, .vx = 4, .vy = 5, .tether = 90}},
        .lifeOn = 1,
        .lifeOff = 1},
       {.name = "LIF",
        .draw = kPickup,
        .levels = {Plain(47, {-10, -40, 80, 60, 3})},
        .points = {At(150, 120, 3, 2), {.x = 330, .y = 260, .vx = 3, .vy = 2, .tether = 120}},
        .lifeOn = 1,
        .lifeOff = 1},
       {.name = "FUN",
        .draw = kPickup,
        .levels = {{.effect = 48,
                    .p = {5, 7, 11, 60, 40},
                    .p6 = "0 0 0 1 0 0 0 0 0 -1 -1 0 2 2 0 0 0 0",
                    .destination = kIndexRgb,
                    .d = {199, 0, 0, 0}}},
        .points = {At(400, 260, -2, 3), {.x = 520, .y = 380, .vx = -2, .vy = 3, .tether = 110}},
        .colours = {Rgb(20, 60, 20), Rgb(250, 250, 120), Rgb(40, 160, 60)},
        .colourLife = 300,
        .lifeOn = 1,
        .lifeOff = 1}});

  // Both areas are centred on the middle of the canvas, which is what makes the picture flow to
  // and from one spot: (120 + 520) / 2 and (240 + 400) / 2 are 320, (60 + 420) / 2 and (150 + 330)
  // / 2 are 240. Each works once in 1 + 15 = 16 cycles, which leaves CIR time to draw in between.
  Add(g, "tunnel", "Tunnel",
      "Circles drawn around the middle are shrunk toward the centre and grown out again, every 16 cycles.",
      {{.name = "CIR",
        .draw = kCircle,
        .strength = {2},
        .points = {At(200, 130, 5, 4), {.x = 420, .y = 350, .vx = -4, .vy = 3, .tether = 200}},
        .colours = {Rgb(255, 60, 60), Rgb(255, 220, 60), Rgb(60, 200, 255), Rgb(160, 60, 255)},
        .colourLife = 100},
       {.name = "SHR",
        .draw = kShrink,
        .strength = {6},
        .points = {Fixed(120, 60), Fixed(520, 420)},
        .lifeOn = 1,
        .lifeOff = 15},
       {.name = "GRW",
        .draw = kGrow,
        .strength = {4},
        .points = {Fixed(240, 150), Fixed(400, 330)},
        .lifeOn = 1,
        .lifeOff = 15}});

  // The four bands cover the canvas without gap or overlap: columns 0 to 159 and 160 to 319 at
  // full height, then columns 320 to 639 split into rows 0 to 239 and 240 to 479. Corners are
  // inclusive, hence the odd last numbers. With an overlap two factories would shift the same
  // pixels.
  Add(g, "currents", "Currents",
      "Four shifting bands carry what a high-lighted line paints: up, down, left and right, a step every 16 cycles.",
      {Backdrop(kLightBottom, Rgb(0, 10, 30), Rgb(0, 40, 60)),
       {.name = "PEN",
        .draw = kLineCenterLight,
        .strength = {3},
        .points = {At(100, 100, 6, 4, 12), {.x = 130, .y = 130, .vx = -5, .vy = 6, .maxSpeed = 12, .tether = 40}},
        .colours = {Rgb(20, 120, 200), Rgb(20, 200, 160), Rgb(240, 240, 120)},
        .hilight = Rgb(255, 255, 255),
        .colourLife = 60,
        .drawsPerCycle = 3},
       {.name = "UP",
        .draw = kShiftUp,
        .strength = {1},
        .points = {Fixed(0, 0), Fixed(159, kH - 1)},
        .lifeOn = 1,
        .lifeOff = 15},
       {.name = "DN",
        .draw = kShiftDown,
        .strength = {1},
        .points = {Fixed(160, 0), Fixed(319, kH - 1)},
        .lifeOn = 1,
        .lifeOff = 15},
       {.name = "LT",
        .draw = kShiftLeft,
        .strength = {1},
        .points = {Fixed(320, 0), Fixed(kW - 1, 239)},
        .lifeOn = 1,
        .lifeOff = 15},
       {.name = "RT",
        .draw = kShiftRight,
        .strength = {1},
        .points = {Fixed(320, 240), Fixed(kW - 1, kH - 1)},
        .lifeOn = 1,
        .lifeOff = 15}});

  // The windows are fixed, so each turn works on the result of the turn before and the distortion
  // builds up; with moving windows it would smear over the canvas instead. ROT's window, 220 to
  // 420 by 140 to 340, is centred at (320, 240). Both come round every 1 + 7 = 8 cycles.
  Add(g, "whirl", "Whirlpool",
      "A picked-up square of the canvas is rotated, sheared and put back while a line paints into it.",
      {{.name = "PEN",
        .draw = kLine,
        .strength = {3},
        .points = {At(250, 180, 6, 5), At(390, 300, -5, 4)},
        .colours = {Rgb(255, 100, 0), Rgb(0, 120, 255), Rgb(255, 255, 255)},
        .colourLife = 90},
       {.name = "ROT",
        .draw = kPickup,
        .levels = {Plain(36, {7, 0, 8, 0})},
        .points = {Fixed(220, 140), Fixed(420, 340)},
        .lifeOn = 1,
        .lifeOff = 7},
       {.name = "SHE",
        .draw = kPickup,
        .levels = {Plain(37, {6, 0, 8, 0})},
        .points = {Fixed(60, 60), Fixed(200, 200)},
        .lifeOn = 1,
        .lifeOff = 7}});

  // The text parameter names the bitmap, through the same constant that callers outside this file
  // can use for the image PaintGalleryBitmap makes; a literal here could drift away from it. The
  // leaf is drawn once in 1 + 3 = 4 cycles, so that the copies along its fall stay apart.
  Add(g, "leaves", "Falling Leaves",
      "A small bitmap of a leaf, drawn with its black background transparent, is tiled in a grid as it falls.",
      {Backdrop(kLightBottom, Rgb(60, 40, 20), Rgb(180, 120, 40)),
       {.name = "LEF",
        .draw = kBitmap,
        .strength = {1},
        .strength6 = kGalleryBitmapName,
        .levels = {Plain(55, {160, 120, 0, 0})},
        .points = {At(30, 20, 3, 2), At(30, 20)},
        .lifeOn = 1,
        .lifeOff = 3}});
}

// The shapes, lit and plain, and the functions of position that colour them.
void AddShapes(Shelf& g) {
  // END writes the erasing level out instead of using Erased because it wants -600 rather than
  // -1000: the replayed rounds come out dimmed, not fully black, and leave a trace.
  Add(g, "neon", "Neon Trails",
      "Lines light up at their ends and centres and are erased again forty rounds later, so only the trails stay; "
      "the erase flag dims the erasing rounds and the split effect parts the centre-lit lines.",
      {{.name = "END",
        .draw = kLineEndLight,
        .strength = {3},
        .levels = {{.effect = 54, .p = {-600, 0}, .destination = kWRgbAdd, .d = {255, 255, 255, 0}}},
        .points = {At(100, 100, 7, 5, 12), At(540, 380, -6, 7, 12)},
        .colours = {Rgb(255, 0, 200), Rgb(0, 255, 255)},
        .hilight = Rgb(255, 255, 255),
        .colourLife = 80,
        .history = 40},
       {.name = "CEN",
        .draw = kLineCenterLight,
        .strength = {2},
        .levels = {Plain(38, {40, 30, 0, 0})},
        .points = {At(320, 60, 5, 8, 12), At(320, 420, -8, -5, 12)},
        .colours = {Rgb(255, 255, 0), Rgb(255, 60, 0)},
        .hilight = Rgb(255, 255, 255),
        .colourLife = 60,
        .history = 25}});

  // Sending the function result to kWFilter makes it decide whether a pixel stays, not what colour
  // it gets. The pixels that drop out leave the canvas as it was, so earlier boxes show through
  // the gaps.
  Add(g, "checkers", "Checkered Light",
      "Boxes high-lighted from the right and from the left; a checker pattern and an interlace choose which of "
      "their pixels stay.",
      {{.name = "RGT",
        .draw = kLightRight,
        .levels = {{.effect = 22, .p = {20, 20, 0}, .destination = kWFilter, .d = {0, 100, 0, 0}}},
        .points = {At(100, 100, 5, 3), {.x = 200, .y = 180, .vx = 3, .vy = 5, .tether = 50}},
        .colours = {Rgb(200, 30, 60), Rgb(250, 180, 30)},
        .hilight = Rgb(255, 255, 230),
        .colourLife = 200},
       {.name = "LFT",
        .draw = kLightLeft,
        .levels = {{.effect = 30, .p = {2, 2}, .destination = kWFilter, .d = {0, 100, 0, 0}}},
        .points = {At(400, 250, -4, 3), {.x = 480, .y = 330, .vx = 4, .vy = -3, .tether = 50}},
        .colours = {Rgb(30, 80, 200), Rgb(30, 200, 160)},
        .hilight = Rgb(230, 255, 255),
        .colourLife = 200}});

  // Each box starts in a quadrant of its own and its first point heads inward: (4, 3) from the top
  // left, (-3, 4) from the top right, (3, -4) from the bottom left and (-4, -3) from the bottom
  // right. The second points name no velocity and take the default of PointRecipe.
  Add(g, "corners", "Corner Light",
      "Four boxes lit from the four corners, their colour shaped by circle and box functions of the factory's own "
      "area.",
      {{.name = "BR",
        .draw = kLightBottomRight,
        .levels = {Tinted(23, {0, 0, 60, 30}, {80, 40, 0, 0})},
        .points = {At(80, 60, 4, 3), {.x = 160, .y = 140, .tether = 50}},
        .colours = {Rgb(120, 0, 60)},
        .hilight = Rgb(255, 200, 220),
        .colourLife = 200},
       {.name = "BL",
        .draw = kLightBottomLeft,
        .levels = {Tinted(24, {0, 0, 50, 20}, {0, 80, 40, 0})},
        .points = {At(440, 60, -3, 4), {.x = 520, .y = 140, .tether = 50}},
        .colours = {Rgb(0, 60, 120)},
        .hilight = Rgb(200, 230, 255),
        .colourLife = 200},
       {.name = "TR",
        .draw = kLightTopRight,
        .points = {At(80, 320, 3, -4), {.x = 160, .y = 400, .tether = 50}},
        .colours = {Rgb(0, 100, 40)},
        .hilight = Rgb(220, 255, 200),
        .colourLife = 200},
       {.name = "TL",
        .draw = kLightTopLeft,
        .points = {At(440, 320, -4, -3), {.x = 520, .y = 400, .tether = 50}},
        .colours = {Rgb(120, 80, 0)},
        .hilight = Rgb(255, 240, 180),
        .colourLife = 200}});

  // The ring is made by a level, effect 5, so it runs in level order: Erased adds its level behind
  // it. The two factories use different first numbers, 8 and 5, and different erase delays, 120
  // and 60 cycles.
  Add(g, "ellipses", "Orbits",
      "Ellipses and a small filled ellipse, repeated in a ring by the symmetry effect around the centre.",
      {Erased({.name = "ELL",
               .draw = kEllipse,
               .levels = {Plain(5, {8, 0, 0})},
               .points = {At(300, 100, 3, 2), {.x = 360, .y = 140, .vx = 2, .vy = 3, .tether = 60}},
               .colours = {Rgb(255, 200, 80), Rgb(255, 80, 80), Rgb(80, 80, 255)},
               .colourLife = 150},
              120),
       Erased({.name = "FEL",
               .draw = kFilledEllipse,
               .levels = {Plain(5, {5, 0, 0})},
               .points = {At(330, 200, 2, 3), {.x = 345, .y = 215, .vx = 1, .vy = 1, .tether = 15}},
               .colours = {Rgb(80, 255, 200), Rgb(20, 80, 60)},
               .colourLife = 100},
              60)});

  Add(g, "rings", "Rings",
      "Circles and filled circles, their colour pushed through concentric rings centred on the canvas; the canvas "
      "starts afresh every 30,000 cycles.",
      {Backdrop(kLightLeft, Rgb(10, 0, 30), Rgb(60, 20, 40)),
       {.name = "CIR",
        .draw = kCircle,
        .strength = {2},
        .levels = {Indexed(28, {0, 0, 24, 0, 0})},
        .points = {At(200, 150, 4, 3), {.x = 300, .y = 250, .tether = 140}},
        .colours = {Rgb(255, 220, 0), Rgb(200, 0, 80), Rgb(0, 40, 120)},
        .colourLife = 500},
       {.name = "FCI",
        .draw = kFilledCircle,
        .levels = {Indexed(28, {0, 0, 16, 0, 0})},
        .points = {At(400, 300, -3, 4), {.x = 440, .y = 340, .tether = 35}},
        .colours = {Rgb(0, 200, 255), Rgb(0, 0, 60), Rgb(255, 255, 255)},
        .colourLife = 500}});
  // Circles and discs are never erased, so without this reset they would in time cover the
  // backdrop entirely. The number also stands in the description.
  g.back().recipe.autoResetRate = 30000;

  // The three factories each have one level with a different effect, 14, 15 and 16, and otherwise
  // just draw lines. Nothing erases them: the cloth is the pile-up of their strokes.
  Add(g, "weave", "Weave",
      "Lines re-plotted along a grid and into bars, fading lines that darken as they shorten and a line broken by "
      "interference rings weave a cloth.",
      {Backdrop(kLightTopLeft, Rgb(40, 20, 10), Rgb(90, 60, 30)),
       {.name = "LIN",
        .draw = kLine,
        .levels = {Plain(14, {12, 0, 2, 0})},
        .points = {At(100, 100, 7, 3, 12), At(540, 380, -3, 7, 12)},
        .colours = {Rgb(200, 60, 40), Rgb(240, 200, 120)},
        .colourLife = 200},
       {.name = "BAR",
        .draw = kSmallLineFade,
        .strength = {2},
        .levels = {Plain(15, {16, 0, 0, 0})},
        .points = {At(320, 60, 5, 5, 12), At(320, 420, 6, -5, 12)},
        .colours = {Rgb(40, 80, 200), Rgb(200, 220, 255)},
        .colourLife = 200},
       {.name = "INT",
        .draw = kLine,
        .strength = {2},
        .levels = {Plain(16, {40, 0, 2, 0})},
        .points = {At(100, 240, 3, 5, 8), At(540, 240, -5, 3, 8)},
        .colours = {Rgb(250, 230, 180), Rgb(160, 90, 40)},
        .colourLife = 300}});

  // FBX has two levels and their order counts: the rectangle filter cuts first, then the negative
  // tint shades what is left. BOX has the tint alone. The amounts are negative because the shading
  // is meant to take light away from the colour range.
  Add(g, "frames", "Frames",
      "Boxes and filled boxes shaded by concentric boxes and cut by a rectangle filter; the canvas starts afresh "
      "every 30,000 cycles.",
      {Backdrop(kLightTopRight, Rgb(10, 10, 20), Rgb(60, 40, 70)),
       {.name = "BOX",
        .draw = kBox,
        .strength = {2},
        .levels = {Tinted(29, {0, 0, 20, 0, 0}, {-160, -160, -160, 0})},
        .points = {At(150, 100, 4, 3), {.x = 260, .y = 200, .tether = 150}},
        .colours = {Rgb(255, 255, 255), Rgb(255, 120, 0), Rgb(60, 0, 0), Rgb(255, 220, 80)},
        .colourLife = 40},
       {.name = "FBX",
        .draw = kFilledBox,
        .levels = {{.effect = 25, .p = {-200, -150, 200, 150, 0}, .destination = kWFilter, .d = {0, 100, 0, 0}},
                   Tinted(29, {0, 0, 12, 0, 0}, {-160, -160, -160, 0})},
        .points = {At(300, 220, 3, 4), {.x = 330, .y = 250, .tether = 30}},
        .colours = {Rgb(0, 160, 255), Rgb(0, 20, 60), Rgb(120, 255, 200)},
        .colourLife = 50}});
  // Neither kind of box is erased, so the reset is what brings the backdrop back into view. Keep
  // it equal to the number in the description.
  g.back().recipe.autoResetRate = 30000;
}

// Waves, filters and the function effects.
void AddFunctions(Shelf& g) {
  // The mirroring is set by the factory's own mirror fields, where Turtle Snowflakes gets it from
  // a level. ADD sends its wave to a ramp of the working colour, MUL uses its wave as an index
  // into the colour range, so the three colours of MUL appear as bands.
  Add(g, "waves", "Silk Waves",
      "Small boxes mirrored both ways; added and multiplied waves of their position ramp and index their colour.",
      {{.name = "ADD",
        .draw = kFilledBox,
        .levels = {{.effect = 12, .p = {3, 2}, .destination = kWRgbRamp, .d = {120, 60, 200, 0}}},
        .points = {At(100, 80, 5, 3), {.x = 130, .y = 110, .vx = 3, .vy = 5, .tether = 30}},
        .colours = {Rgb(40, 0, 80), Rgb(200, 100, 40)},
        .colourLife = 200,
        .mirrorHorz = 1,
        .mirrorVert = 1},
       {.name = "MUL",
        .draw = kFilledBox,
        .levels = {Indexed(13, {2, 3, 0, 0, 0})},
        .points = {At(250, 200, -4, 3), {.x = 270, .y = 220, .vx = 4, .vy = 4, .tether = 20}},
        .colours = {Rgb(255, 240, 200), Rgb(0, 120, 160), Rgb(0, 20, 40)},
        .colourLife = 200,
        .mirrorHorz = 1,
        .mirrorVert = 1}});

  // FIL depends on its modifier: the result of the colour filter is inverted before it reaches
  // kWFilter. Without kInvert the choice turns round, and the pixels near the high-light colour
  // would be the ones dropped.
  Add(g, "grain", "Grain",
      "Dithered ellipses, naturalized colour areas and a colour filter that keeps only what is near the high-light.",
      {{.name = "DIT",
        .draw = kFilledEllipse,
        .levels = {Plain(19, {6, 120, 1})},
        .points = {At(120, 100, 4, 3), {.x = 180, .y = 150, .tether = 60}},
        .colours = {Rgb(200, 160, 90), Rgb(120, 70, 30)},
        .colourLife = 150},
       {.name = "NAT",
        .draw = kFilledBox,
        .levels = {Plain(21, {60, 30})},
        .points = {At(400, 240, -3, 4), {.x = 440, .y = 280, .tether = 40}},
        .colours = {Rgb(80, 140, 60), Rgb(160, 200, 90)},
        .colourLife = 150},
       {.name = "FIL",
        .draw = kLine,
        .strength = {3},
        .levels = {{.effect = 20, .p = {120}, .destination = kWFilter, .d = {0, 100, 0, 0}, .modifier = kInvert}},
        .points = {At(100, 400, 6, 4), At(500, 100, -4, 6)},
        .colours = {Rgb(255, 250, 220), Rgb(255, 120, 60), Rgb(250, 240, 200)},
        .hilight = Rgb(255, 245, 210),
        .colourLife = 120}});

  // Both factories use the same bar numbers, {12, 4}, and the same darkening, but VER inverts the
  // result, so the share of each period that HOR darkens is the share VER leaves bright. VER's
  // level is written out since Tinted takes no modifier.
  Add(g, "stripes", "Stripes",
      "Horizontal and vertical bar functions, one inverted by its result modifier, cut a line's colour into "
      "stripes.",
      {Erased({.name = "HOR",
               .draw = kLineCenterLight,
               .strength = {5},
               .levels = {Tinted(26, {12, 4}, {-150, -150, -150, 0})},
               .points = {At(100, 100, 6, 3), At(500, 380, -3, 6)},
               .colours = {Rgb(250, 220, 60), Rgb(250, 120, 40)},
               .colourLife = 300},
              90),
       Erased({.name = "VER",
               .draw = kLineEndLight,
               .strength = {5},
               .levels = {{.effect = 27,
                           .p = {12, 4},
                           .destination = kWRgbAdd,
                           .d = {-150, -150, -150, 0},
                           .modifier = kInvert}},
               .points = {At(500, 100, -5, 4), At(100, 380, 4, -5)},
               .colours = {Rgb(0, 160, 220), Rgb(120, 240, 200)},
               .colourLife = 300},
              90)});

  // Four jittered dots a cycle, erased 45 cycles later, leave about 4 * 45 = 180 dots standing at
  // a time, before the dot-widening level is counted. The two windows work once in 1 + 3 = 4
  // cycles; the points of each start with equal velocities, so that the window travels as a whole.
  Add(g, "focus", "Soft Focus", "A field of fat dots, blurred in one window and sharpened in another.",
      {Erased({.name = "DOT",
               .draw = kDot,
               .levels = {Plain(7, {18, 18})},
               .points = {Path(At(320, 240, 9, 7, 16), kJitterPath, 160), At(320, 240)},
               .colours = {Rgb(255, 80, 80), Rgb(80, 255, 120), Rgb(80, 120, 255), Rgb(255, 240, 80)},
               .colourLife = 60,
               .drawsPerCycle = 4},
              45),
       {.name = "BLR",
        .draw = kPickup,
        .levels = {Plain(31, {3})},
        .points = {At(100, 100, 3, 2), {.x = 180, .y = 180, .vx = 3, .vy = 2, .tether = 70}},
        .lifeOn = 1,
        .lifeOff = 3},
       {.name = "SHP",
        .draw = kPickup,
        .levels = {Plain(32)},
        .points = {At(400, 300, -2, 3), {.x = 460, .y = 360, .vx = -2, .vy = 3, .tether = 55}},
        .lifeOn = 1,
        .lifeOff = 3}});

  // The three levels pass one function result down the list. The first yields the screen
  // luminance, the second mixes the working luminance with that previous result, and the third, a
  // "No operation" level, mixes once more and is the sole one with a destination. Colour thus
  // changes once, at the end; reordering the levels breaks the chain.
  Add(g, "luminance", "Luminance",
      "Screen and working luminance mixed by the result modifiers recolour what a gradient brush paints.",
      {Backdrop(kLightRight, Rgb(10, 40, 80), Rgb(230, 160, 90)),
       {.name = "LUM",
        .draw = kFilledCircle,
        .levels =
            {{.effect = 40},
             {.effect = 41, .modifier = kMixPrevious, .modifierValue = 500},
             {.effect = 1, .destination = kIndexRgb, .d = {199, 0, 0, 0}, .modifier = kMix, .modifierValue = 300}},
        .points = {At(200, 200, 5, 3), {.x = 230, .y = 230, .tether = 30}},
        .colours = {Rgb(0, 0, 0), Rgb(255, 0, 120), Rgb(255, 255, 0)},
        .colourLife = 400}});
  // The brush recolours the gradient it reads from, so the canvas drifts away from the backdrop;
  // the reset gives it a fresh gradient every 9,000 cycles.
  g.back().recipe.autoResetRate = 9000;

  // SKY repaints the whole canvas every 1 + 2999 = 3000 cycles, and that is also what removes the
  // bird's track, since BRD has no history of its own. The bird's first point is Fixed, so its
  // circle stays around (320, 300), and the second point follows the first.
  Add(g, "clouds", "Clouds",
      "Spectral synthesis paints a sky of clouds, painted anew every 3,000 cycles; a bird circles below them, its path "
      "wiped with the sky.",
      {{.name = "SKY",
        .draw = kFilledBox,
        .levels =
            {{.effect = 42, .p = {200, 150, 500, 500, 500}, .destination = kWRgbIndexMix, .d = {199, 1000, 0, 0}}},
        .points = {Fixed(0, 0), Fixed(kW - 1, kH - 1)},
        .colours = {Rgb(255, 255, 255), Rgb(150, 190, 240), Rgb(40, 90, 200)},
        .hilight = Rgb(40, 80, 200),
        .colourLife = 30000,
        .lifeOn = 1,
        .lifeOff = 2999},
       {.name = "BRD",
        .draw = kLine,
        .strength = {2},
        .points = {Path(Fixed(320, 300), kCirclePath, 4, 120), Path(At(330, 305), kFollow, 50)},
        .colours = {Rgb(30, 30, 40)},
        .colourLife = 30000}});

  // The two factories differ in their effect: 44 reads the place on the screen, so a box changes
  // colour as it moves, while 45 reads the place within the figure, so the ellipse carries the
  // same shading wherever it goes.
  Add(g, "gradients", "Gradients",
      "Colour picked by the pixel's position on the screen in one factory and within its own box in the other.",
      {{.name = "SCR",
        .draw = kFilledBox,
        .levels = {Indexed(44, {1, 1, 0, 0, 0})},
        .points = {At(100, 100, 6, 4), {.x = 140, .y = 140, .tether = 40}},
        .colours = {Rgb(255, 0, 0), Rgb(255, 255, 0), Rgb(0, 255, 0), Rgb(0, 255, 255), Rgb(0, 0, 255)},
        .colourLife = 30000},
       {.name = "OWN",
        .draw = kFilledEllipse,
        .levels = {Indexed(45, {1, 1, 0, 0, 0})},
        .points = {At(400, 300, -5, 3), {.x = 450, .y = 350, .tether = 50}},
        .colours = {Rgb(255, 255, 255), Rgb(120, 0, 200), Rgb(0, 0, 0)},
        .colourLife = 30000}});

  // LIN supplies the detail that MAG enlarges; the window itself lists no colours, as it shows
  // canvas pixels. Its points start with the same velocity, 3 and 2, so the window drifts without
  // being stretched.
  Add(g, "lens", "Lens", "A magnifying window drifts over a field of lines and enlarges what lies beneath it.",
      {{.name = "LIN",
        .draw = kLine,
        .strength = {2},
        .points = {At(100, 100, 8, 5, 12), At(540, 380, -5, 8, 12)},
        .colours = {Rgb(255, 255, 255), Rgb(255, 80, 0), Rgb(0, 80, 255)},
        .colourLife = 100},
       {.name = "MAG",
        .draw = kPickup,
        .levels = {Plain(49, {0, 0, 2, 2})},
        .points = {At(250, 180, 3, 2), {.x = 300, .y = 230, .vx = 3, .vy = 2, .tether = 50}}}});

  // Each factory has a single colour, so the changes on the canvas come from the waves alone. The
  // amounts have mixed signs: as the sawtooth rises, SAW gains red and blue and loses green, which
  // shifts the hue and not just the brightness.
  Add(g, "pulses", "Pulses", "Sawtooth and pulse waves of the cycle count tint two circles as they travel.",
      {{.name = "SAW",
        .draw = kFilledCircle,
        .levels = {{.effect = 50, .p = {40}, .destination = kWRgbAdd, .d = {200, -100, 50, 0}}},
        .points = {At(150, 150, 5, 3), {.x = 190, .y = 190, .tether = 40}},
        .colours = {Rgb(40, 120, 180)},
        .colourLife = 30000},
       {.name = "PUL",
        .draw = kCircle,
        .strength = {3},
        .levels = {{.effect = 51, .p = {15, 25}, .destination = kWRgbAdd, .d = {-150, 200, 100, 0}}},
        .points = {At(450, 300, -4, 5), {.x = 520, .y = 370, .tether = 70}},
        .colours = {Rgb(200, 40, 60)},
        .colourLife = 30000}});

  // The first level colours the marble and the second wraps it, so they cannot be swapped. The
  // source is a strip over the full width, rows 480 - 97 = 383 to 479, which is 97 rows. On for 1
  // cycle and off for 99, it is redrawn every 100.
  Add(g, "globe", "Globe",
      "A band of turbulent marble wrapped onto a sphere by the sphere projection: a striped globe lit from the top "
      "left, redrawn every 100 cycles.",
      {Backdrop(kLightTopLeft, Rgb(0, 0, 0), Rgb(20, 30, 60)),
       {.name = "GLB",
        .draw = kFilledBox,
        .levels = {Indexed(39, {120, 120, 5, 1, 1}), Plain(52, {200, 0, 0, 0, 0})},
        .points = {Fixed(0, kH - 97), Fixed(kW - 1, kH - 1)},
        .colours = {Rgb(20, 60, 160), Rgb(40, 160, 80), Rgb(220, 200, 140), Rgb(250, 250, 250)},
        .colourLife = 30000,
        .lifeOn = 1,
        .lifeOff = 99}});

  // The third number of the level, 6, is a starting value: the finish hook below turns that same
  // parameter into one that changes over time, which runs through the algorithms.
  Add(g, "contours", "Contour Tiles",
      "The contour tile algorithms make repeating patterns in a wandering box, one algorithm after another.",
      {{.name = "CON",
        .draw = kFilledBox,
        .levels = {Indexed(53, {8, 8, 6, 20, 0})},
        .points = {At(100, 100, 4, 3), {.x = 160, .y = 160, .tether = 35}},
        .colours = {Rgb(255, 230, 180), Rgb(160, 40, 20), Rgb(20, 10, 10), Rgb(200, 140, 60)},
        .colourLife = 30000,
        .finish = [](TFactoryRecord& r) {
          // Takes a copy of the whole parameter, changes its first control and stores the copy
          // back at the end. The other contents survive that way, and without the final assignment
          // the changes would be lost.
          TValueArray a = r.Settings.Effect1Percent3;
          a.control[0].ValueChangeType = 3;  // "Bounce Low to High": the algorithm changes as it runs
          // The low end of the bounce is 1 and the high end, on the next line, is 15, so the
          // algorithm number does not reach 0.
          a.control[0].Parm1 = 1;
          a.control[0].Parm2 = 15;
          a.control[0].Parm3 = 150;
          r.Settings.Effect1Percent3 = a;
        }}});

  // The backdrop from red to blue is what SAM has to sample; it lists no colours of its own. WRP's
  // box runs from (100, 100) to (540, 380), centred at (320, 240), and both ends of its line start
  // within it.
  Add(g, "sampler", "Colour Sampler",
      "A brush takes its colour from the pixels around it while strokes that leave one box come back on the other "
      "side.",
      {Backdrop(kLightBottomLeft, Rgb(200, 30, 30), Rgb(30, 30, 200)),
       {.name = "SAM",
        .draw = kFilledCircle,
        .levels = {Plain(57, {1})},
        .points = {At(200, 200, 6, 4), {.x = 215, .y = 215, .tether = 15}}},
       {.name = "WRP",
        .draw = kLine,
        .strength = {2},
        .levels = {Plain(58, {100, 100, 540, 380, 0})},
        .points = {At(100, 100, 7, 5), At(300, 300, -5, 7)},
        .colours = {Rgb(255, 255, 255), Rgb(0, 0, 0)},
        .colourLife = 100}});
}

// Master colours, life phases, path corrections, interactive bars and auto-reset.
void AddSystems(Shelf& g) {
  // Just the backdrop is given here. The eight ball factories are alike but for a few numbers, so
  // the block below appends them in a loop.
  Add(g, "masters", "Master Colours",
      "Eight shaded balls each take one of the module's eight master colours; change them in Master Colors. The "
      "canvas starts afresh every 30,000 cycles.",
      {Backdrop(kLightRight, Rgb(20, 20, 30), Rgb(70, 70, 90))});
  {
    // A reference into the shelf's vector. The next Add may reallocate the vector and leave it
    // dangling, so the braces end its scope before then.
    ModuleRecipe& r = g.back().recipe;
    r.masterColours = {Rgb(230, 57, 70),  Rgb(241, 160, 50), Rgb(250, 220, 80), Rgb(80, 190, 110),
                       Rgb(40, 160, 200), Rgb(60, 80, 200),  Rgb(150, 70, 200), Rgb(240, 240, 240)};
    // Ball i takes effect 59 + i, so the first uses 59 and the eighth 66, one effect for each
    // master colour. The balls start 70 pixels apart, at x = 60, 130 and so on to 550, each with
    // its second point 15 to the right and 25 below. The remainders vary the speeds: ball 0 gets
    // (3, 4), ball 1 (4, 3), ball 2 (5, 4). The casts are needed because int arithmetic does not
    // narrow implicitly inside braces.
    for (std::uint8_t i = 0; i < kMasterColorCount; ++i)
      r.factories.push_back(
          {.name = "MC" + std::to_string(i + 1),
           .draw = kFilledCircle,
           .levels = {Plain(static_cast<std::uint8_t>(59 + i)), Tinted(45, {1, 1, 0, 0, 0}, {-120, -120, -120, 0})},
           .points = {At(static_cast<std::int16_t>(60 + 70 * i), 240, static_cast<std::int16_t>(3 + i % 3),
                         static_cast<std::int16_t>(4 - i % 2)),
                      {.x = static_cast<std::int16_t>(75 + 70 * i), .y = 265, .tether = 24}},
           .lifeOn = 1,
           .lifeOff = 3});
    r.autoResetRate = 30000;
  }

  // The order of the five levels makes the spark: the first two move the dot, the next two colour
  // it, and the last widens it. Fattening comes at the end so that the dot spreads around the
  // place it was thrown to.
  Add(g, "sparks", "Sparks",
      "Dots jittered and scattered at random from a fixed value, tinted by the fourth miscellaneous effect and "
      "thrown in six-fold symmetry; the canvas starts afresh every 12,100 cycles.",
      {Backdrop(kLightBottom, Rgb(0, 0, 10), Rgb(50, 10, 40)),
       {.name = "SPK",
        .draw = kDot,
        .levels = {{.effect = 2, .p = {300}, .destination = kXyAdd, .d = {20, 20, 0, 0}},
                   {.effect = 4, .p = {600}, .destination = kXyAdd, .d = {30, 30, 0, 0}},
                   {.effect = 3, .p = {1000}, .destination = kWRgbAdd, .d = {120, 60, -40, 0}},
                   Plain(11, {30}),
                   Plain(7, {3, 3})},
        .points = {At(320, 240, 6, 5, 12), At(320, 240)},
        .colours = {Rgb(255, 200, 60), Rgb(255, 80, 20)},
        .colourLife = 50,
        .symmetry = 6}});
  // Scattered dots are not erased and would slowly fill the canvas; the reset starts them over.
  // The description quotes the number.
  g.back().recipe.autoResetRate = 12100;

  Add(g, "sketch", "Sketch Pad",
      "Lines and boxes sketch for a while; the slate is wiped now and then, and a message says when the first "
      "sketch is done. Click CLR to wipe it yourself.",
      {{.name = "LIN",
        .draw = kLine,
        .points = {At(100, 100, 8, 6, 14), At(540, 380, -6, 8, 14)},
        .colours = {Rgb(250, 250, 250), Rgb(90, 90, 120)},
        .colourLife = 40,
        .drawsPerCycle = 2},
       {.name = "BOX",
        .draw = kBox,
        .points = {At(300, 200, 4, 3), {.x = 340, .y = 240, .tether = 80}},
        .colours = {Rgb(230, 80, 60), Rgb(60, 90, 230)},
        .colourLife = 50},
       {.name = "CLR",
        .draw = kClearScreen,
        .points = {Fixed(20, 20), Fixed(20, 20)},
        .finish =
            [](TFactoryRecord& r) {
              // Holds the first wipe back until cycle 120, so there is a sketch to see first.
              // After that the period is 1 + 179 = 180 cycles, giving wipes at about 120, 300 and
              // 480.
              r.Settings.LifeStart.value = 120;
              r.Settings.LifeOn.value = 1;
              r.Settings.LifeOff.value = 179;
            }},
       {.name = "MSG",
        .draw = kMessageBox,
        .strength6 = "The first sketch is done; the slate will be wiped.",
        .points = {Fixed(40, 20), Fixed(40, 20)},
        .finish = [](TFactoryRecord& r) {
          // Two cycles ahead of the first wipe at 120, so the message appears while the sketch is
          // still there. If CLR's start changes, this has to move with it. The off time of 30000
          // keeps the message from coming back at the later wipes.
          r.Settings.LifeStart.value = 118;
          r.Settings.LifeOn.value = 1;
          r.Settings.LifeOff.value = 30000;
        }}});

  // Each figure's first point is Fixed at the centre, so the path correction alone traces it, and
  // a velocity would smear it. Several draws per cycle set the dots close enough to read as a
  // curve. The first three factories widen their dots with effect 7; FEA and MXZ have no level.
  Add(g, "paths", "Path Figures",
      "Five dots follow path corrections: a circle, a Mandela figure, a Klein bottle, a feather fractal and a "
      "Mandela seen from the side.",
      {Backdrop(kLightBottomLeft, Rgb(0, 0, 20), Rgb(30, 10, 50)),
       {.name = "CIR",
        .draw = kDot,
        .levels = {Plain(7, {3, 3})},
        .points = {Path(Fixed(320, 240), kCirclePath, 150, 3), Fixed(320, 240)},
        .colours = {Rgb(255, 80, 80), Rgb(255, 220, 80)},
        .colourLife = 200,
        .drawsPerCycle = 4},
       {.name = "MAN",
        .draw = kDot,
        .levels = {Plain(7, {2, 2})},
        .points = {Path(Fixed(320, 240), kMandela, 120, 2, 5), Fixed(320, 240)},
        .colours = {Rgb(80, 255, 160), Rgb(40, 120, 255)},
        .colourLife = 200,
        .drawsPerCycle = 6},
       {.name = "KLN",
        .draw = kDot,
        .levels = {Plain(7, {2, 2})},
        .points = {Path(Fixed(320, 240), kKlein, 60, 2, 5), Fixed(320, 240)},
        .colours = {Rgb(200, 120, 255), Rgb(255, 255, 255)},
        .colourLife = 200,
        .drawsPerCycle = 6},
       {.name = "FEA",
        .draw = kDot,
        .points = {Path(Fixed(320, 240), kFeatherPath, 100, 2, 5), Fixed(320, 240)},
        .colours = {Rgb(255, 200, 120)},
        .colourLife = 200,
        .drawsPerCycle = 8},
       {.name = "MXZ",
        .draw = kDot,
        .points = {Path(Fixed(320, 240), kMandelaXz, 100, 2, 5), Fixed(320, 240)},
        .colours = {Rgb(120, 200, 255)},
        .colourLife = 200,
        .drawsPerCycle = 6}});

  // In both factories the hook acts on the same colour life that the recipe sets as a constant, 60
  // and 100, and makes it swing between 20 and 400 and between 10 and 300. The second points hang
  // on the first through path corrections, kFollow and kRelative, so the ribbon holds together.
  Add(g, "ribbons", "Ribbons",
      "Point 2 follows point 1 and a relative partner hangs beside it; colour ranges whose life swells and shrinks "
      "as they run.",
      {{.name = "FOL",
        .draw = kLine,
        .strength = {3},
        .points = {At(200, 200, 7, 5, 12), Path(At(200, 200), kFollow, 50)},
        .colours = {Rgb(255, 40, 40), Rgb(255, 200, 0), Rgb(40, 200, 80), Rgb(40, 120, 255), Rgb(160, 40, 220)},
        .colourLife = 60,
        .drawsPerCycle = 3,
        .finish = [](TFactoryRecord& r) { Oscillate(r.Colors.Life, 20, 400, 120); }},
       {.name = "REL",
        .draw = kLineEndLight,
        .strength = {2},
        .points = {At(400, 300, -5, 7, 12), Path(At(430, 330), kRelative, 50)},
        .colours = {Rgb(0, 255, 200), Rgb(0, 40, 80)},
        .colourLife = 100,
        .drawsPerCycle = 3,
        .finish = [](TFactoryRecord& r) { Oscillate(r.Colors.Life, 10, 300, 90); }}});

  Add(g, "kaleidoscope", "Kaleidoscope",
      "Lines in eight-fold symmetry and a bar for each of their number, speed and colour life: move the bars.",
      {{.name = "KAL",
        .draw = kLine,
        .strength = {2},
        .points = {At(300, 200, 5, 4, 10), At(360, 260, -4, 5, 10)},
        .colours = {Rgb(255, 0, 100), Rgb(255, 200, 0), Rgb(0, 200, 255), Rgb(120, 0, 255)},
        .colourLife = 150,
        .symmetry = 8,
        .finish = [](TFactoryRecord& r) {
          // Bars are counted from 1 here, while their names and positions below are lists counted
          // from 0: bar 1 is "Symmetry". The range 2 to 16 holds the eight-fold start value given
          // above.
          TieToBar(r.Settings.Symmetry, 1, 2, 16);
          for (TControlPointSettings& p : r.Point) {
            // Both axes of all the points hang on bar 2 with the same range, 2 to 24, so one bar
            // sets the speed of the whole figure. Different ranges would make the lines lean
            // toward one axis as the bar moves.
            TieToBar(p.MaxVelocityX, 2, 2, 24);
            TieToBar(p.MaxVelocityY, 2, 2, 24);
          }
          // Ties the colour life to bar 3, from 20 to 800; the 150 set in the recipe lies inside
          // that range.
          TieToBar(r.Colors.Life, 3, 20, 800);
        }}});
  {
    ModuleRecipe& r = g.back().recipe;
    // The order must match the bar numbers used in the hook above, 1, 2 and 3. The positions on
    // the next line follow the same order, so 14000 belongs to the symmetry bar.
    r.bars = {"Symmetry", "Speed", "Colour life"};
    r.barPositions = {14000, 16000, 6000};
  }

  // The petal tip circles around (320, 150), which is 240 - 150 = 90 pixels above the canvas
  // centre, and the symmetry sets the other five petals around that centre. Drawing once in 1 + 3
  // = 4 cycles slows the opening down.
  Add(g, "bloom", "Bloom",
      "A feathered flower opens petal by petal in six-fold symmetry, over and over: the module starts afresh every "
      "4,300 cycles.",
      {Backdrop(kLightBottom, Rgb(20, 40, 10), Rgb(80, 120, 40)),
       {.name = "PET",
        .draw = kFeather,
        .strength = {22, 80, 40},
        .points = {Path(Fixed(320, 150), kCirclePath, 3, 45), At(320, 150)},
        .colours = {Rgb(255, 120, 180), Rgb(255, 240, 250), Rgb(200, 40, 120), Rgb(255, 200, 80)},
        .colourLife = 300,
        .symmetry = 6,
        .lifeOn = 1,
        .lifeOff = 3}});
  // The flower has no erasing level, so this reset is what lets it open again from an empty
  // backdrop. It matches the 4,300 cycles in the description.
  g.back().recipe.autoResetRate = 4300;
}

// Each helper appends to the same shelf, so the order of these calls, and of the Add calls inside
// them, is the order of the gallery. A module to be shown elsewhere has to be moved in the source.
Shelf MakeGallery() {
  Shelf g;
  AddFractalsAndGrowth(g);
  AddCanvasWork(g);
  AddShapes(g);
  AddFunctions(g);
  AddSystems(g);
  return g;
}

}  // namespace

// A namespace-scope const would be private to this file by itself; the declaration in the header,
// included first, gives it external linkage and lets the recipes above use it before this point.
// It is a constant, so no start-up order matters.
const char* const kGalleryBitmapName = "leaf.bmp";

// Makes image 0 of the given module a 24 x 24 picture and paints the leaf into it, so pass a
// module whose canvas is meant to be the bitmap.
void PaintGalleryBitmap(Module& m) {
  constexpr int kSize = 24;
  m.canvas.CreateImageBuffer(0, kSize, kSize);
  // A leaf on the black key colour: a green blade around a light vein.
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // The diagonals serve as axes: dx is the distance across the leaf and dy the distance along
      // it, measured from the anti-diagonal x + y = 24. The leaf thus lies from the top left to
      // the bottom right.
      const int dx = x - y, dy = x + y - kSize;
      // Keeps an ellipse twice as long as it is wide. With dx = 0, dy may reach 24 either way, so
      // pixel (0, 0) is just kept: 576 > 576 is false. With dy = 0, dx may reach 12, as at (18,
      // 6). Pixels outside are not written and stay as the new buffer has them, which must be
      // black for the leaf to be cut out.
      if (dx * dx * 4 + dy * dy > kSize * kSize) continue;
      // Two values of dx, because one alone would give a vein of single pixels touching at their
      // corners: in row 5 the vein is pixels 5 and 6.
      const bool vein = dx == 0 || dx == 1;
      // The blade brightens toward the bottom right: red runs from 40 to 40 + 4 * 23 = 132 and
      // green from 120 to 212. No blade pixel is black, so none is taken for the transparent
      // background. A kSize above 34 would push green past 255.
      m.canvas.WritePixel(0, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                          static_cast<std::int16_t>(vein ? 200 : 40 + 4 * x),
                          static_cast<std::int16_t>(vein ? 230 : 120 + 4 * y),
                          static_cast<std::int16_t>(vein ? 120 : 30));
    }
}

// Builds the gallery on the first call and returns the same one afterwards; C++ makes that first
// construction safe when several threads call at once. The vector lives until the program ends and
// is const, so references into it stay valid, and a caller who wants to alter a recipe must copy
// it.
const std::vector<GalleryModule>& Gallery() {
  static const std::vector<GalleryModule> gallery = MakeGallery();
  return gallery;
}

}  // namespace vm
