/*
 * Checks the escape-time draw types and the sine pattern, on single pixels worked out by hand and
 * on whole rounds. A test sets the parameters and Life, runs one type through Draw and reads the
 * canvas back; the colour table gives each index its own colour, so a pixel tells which index was
 * chosen. The whole-round tests compute each pixel again with the scalar count functions, or run
 * the same round along two paths and compare what is left behind. The last tests cover the text
 * from which the Julia constant is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "draw/fractal_numbers.h"
#include "draw_type_fixture.h"
#include "state/random.h"

namespace vm::test {
namespace {

// These are positions in the table of draw types that the fixture's Draw calls through.
constexpr int kTimeEscape = 32, kPatternGen1 = 33, kMandelbrot = 35, kJulia = 36;

using Fractal = DrawTypeFixture;

TEST_F(Fractal, TimeEscapeWithAllZeroCoefficientsGivesEveryPixelIndex200) {
  colors().Life.value = 7;
  SetParams(16000, 16000, 1, 0, 6, "MMMMMMMMMMMM");
  // A value other than 0 is put here first, so the check at the end shows that the draw itself
  // wrote the result.
  module.Draw.ctx.DrawResult = 0.5f;
  const Points plots = PlotsOf(kTimeEscape, 6, 5, 2, 3);
  Points want;
  // Both far edges belong to the rectangle here: x runs from 2 to 6 and y from 3 to 5, whichever
  // corner was given first.
  for (int x = 2; x <= 6; ++x)
    for (int y = 3; y <= 5; ++y) want.emplace_back(x, y);
  EXPECT_EQ(plots, want);
  for (auto [x, y] : want) EXPECT_EQ(Pixel(x, y), TableEntry(0));  // (200 x 7) mod 200
  EXPECT_EQ(module.Draw.ctx.DrawResult, 0.0f);
}

TEST_F(Fractal, TimeEscapeSeedsTheProgramWideGenerator) {
  SetParams(16000, 16000, 1, 0, 6, "MMMMMMMMMMMM");
  Draw(kTimeEscape, 0, 0, 2, 2);
  // The seed is still 7 after the draw, so a map given by its code takes no numbers from the
  // generator.
  EXPECT_EQ(module.Rng.seed(), 7u);  // (6 + 1) x (0 + 1)
  SetParams(16000, 16000, 1, 0, 3, "MMMMMMMMMMMM");
  Draw(kTimeEscape, 0, 0, 2, 2);
  // The product would be (3 + 1) x (0 + 1) = 4, but this case seeds from the host's clock instead.
  EXPECT_EQ(module.Rng.seed(), RandomGenerator::SeedFromClock(host.clock));
  SetParams(16000, 16000, 1, 199, 199, "MMMMMMMMMMMM");
  Draw(kTimeEscape, 0, 0, 2, 2);
  EXPECT_EQ(module.Rng.seed(), static_cast<std::uint32_t>(std::int32_t{-25536}));  // 40000 as a signed 16-bit number
}

TEST_F(Fractal, TimeEscapeCodesIgnoreCase) {
  SetParams(16000, 16000, 1, 1, 1, "EFERDFESAAEF");
  Draw(kTimeEscape, 0, 0, 23, 23);
  std::vector<RGB> upper;
  for (int i = 0; i < 24 * 24; ++i) upper.push_back(Pixel(i % 24, i / 24));
  // The canvas is cleared so that the second draw cannot pass on pixels left by the first.
  Fill(0, {});
  SetParams(16000, 16000, 1, 1, 1, "eferdfesaaef");
  Draw(kTimeEscape, 0, 0, 23, 23);
  std::vector<RGB> lower;
  for (int i = 0; i < 24 * 24; ++i) lower.push_back(Pixel(i % 24, i / 24));
  EXPECT_EQ(lower, upper);
}

TEST_F(Fractal, TimeEscapeWithZeroMagnificationIsADivisionByZero) {
  SetParams(16000, 16000, 0, 1, 1, "EFERDFESAAEF");
  EXPECT_EQ(ErrorKindOf(kTimeEscape, 0, 0, 5, 5), ErrorKind::FloatDivideByZero);
}

// The search has no bound of its own; with the seeds the parameters give it
// ends, and what it keeps leaves the circle after 11 to 999 steps.
// Whole rounds against the scalar loop written out here, on rectangles of
// odd sizes, some big enough for the worker pool, in any corner order.
TEST_F(Fractal, TimeEscapeRoundsGiveThePixelsOfTheScalarLoop) {
  UseCanvas(311, 207);
  struct Case {
    int s1, s2, s3, life;
    const char* code;
    int x1, y1, x2, y2;
  };
  const Case cases[] = {{16000, 16000, 1, 1, "EFERDFESAAEF", 0, 0, 310, 206},
                        {12000, 19000, 3, 7, "LNMMMYMMMMML", 300, 200, 2, 5},
                        {16000, 16000, 1, -3, "ZZZZZZZZZZZZ", 4, 4, 5, 150},
                        {20000, 9000, 40, 2, "AMMMMMMMMMMM", 0, 0, 257, 131}};
  for (const Case& k : cases) {
    SetParams(k.s1, k.s2, k.s3, 0, 6, k.code);
    colors().Life.value = static_cast<std::int16_t>(k.life);
    Fill(0, RGB{});
    Draw(kTimeEscape, k.x1, k.y1, k.x2, k.y2);
    const QuadraticMap map = QuadraticMap::FromCode(k.code);
    // These are distances between the corners, not pixel counts, so the loops below run up to and
    // including w and h, and the last column falls on the far edge of the view.
    const int w = std::abs(k.x2 - k.x1), h = std::abs(k.y2 - k.y1);
    const float span = 10.0f / static_cast<float>(k.s3);
    // S1 16000 gives 16000 x 0.0003125 = 5, so with S3 = 1 and a span of 10 the view starts at 5 -
    // 5 - 5 = -5 and is centred on 0. The sums stay in float and in this order, because another
    // rounding could change the count of a pixel near an edge.
    const float xmin = static_cast<float>(k.s1) * 0.0003125f - span / 2.0f - 5.0f;
    const float ymax = 5.0f - (static_cast<float>(k.s2) * 0.0003125f - span / 2.0f);
    const float dx = span / static_cast<float>(w), dy = span / static_cast<float>(h);
    int wrong = 0;
    for (int i = 0; i <= w; ++i)
      for (int j = 0; j <= h; ++j) {
        const int n = map.EscapeCount(static_cast<float>(i) * dx + xmin, ymax - static_cast<float>(j) * dy);
        // The remainder takes the sign of the product, so a negative Life needs the added 200:
        // count 7 with Life -3 gives -21, then index 179.
        const RGB want = TableEntry((n * k.life % 200 + 200) % 200);
        // The counter moves only on a mismatch, and only the first four are printed, so a broken
        // round does not flood the log.
        if (!(Pixel(std::min(k.x1, k.x2) + i, std::min(k.y1, k.y2) + j) == want) && ++wrong < 5)
          ADD_FAILURE() << k.code << ": pixel " << i << ", " << j << " count " << n;
      }
    EXPECT_EQ(wrong, 0) << k.code;
  }
}

TEST(TimeEscapeSearch, FixedSeedsFindAQualifyingMapSoon) {
  RandomGenerator rng;
  for (int s4 = 1; s4 <= 12; ++s4) {
    for (int s5 = 0; s5 <= 12; ++s5) {
      // The same product of S4 and S5 that the draw type seeds from.
      rng.Seed(static_cast<std::uint32_t>((s5 + 1) * (s4 + 1)));
      const QuadraticMap map = QuadraticMap::Search(rng);
      float x = 0.0f, y = 0.0f;
      int steps = 0;
      // Written as a negated comparison so that NaN, which is not greater than anything, keeps the
      // loop going to 1000 and fails the upper limit below.
      while (steps < 1000 && !(x * x + y * y > 100000.0f)) {
        map.Step(x, y);
        ++steps;
      }
      EXPECT_GT(steps, 10) << s4 << " " << s5;
      EXPECT_LT(steps, 1000) << s4 << " " << s5;
    }
  }
}

TEST_F(Fractal, PatternGen1WithoutWidthOrHeightDrawsNothingAndAddsNoArea) {
  SetParams(7, 1000);
  const DrawCall call = Draw(kPatternGen1, 5, 2, 5, 20);
  EXPECT_TRUE(call.EndCopyTiles);
  EXPECT_TRUE(LitPixels().empty());
  EXPECT_TRUE(Draw(kPatternGen1, 2, 5, 20, 5).EndCopyTiles);
}

TEST_F(Fractal, PatternGen1FoldsAndTakesSignedRemainders) {
  SetParams(7, 1000);
  Draw(kPatternGen1, 0, 0, 10, 10);
  // (6, 0): u = 60 folds to 3 - 60 = -57; s = sin(-57) x 57^2 = -1417.1;
  // -1417 mod 1000 = -417, index 183.
  EXPECT_EQ(Pixel(6, 0), TableEntry(183));
  EXPECT_EQ(Pixel(6, 2), TableEntry(61));
  EXPECT_EQ(Pixel(3, 1), TableEntry(71));
  EXPECT_EQ(Pixel(0, 0), TableEntry(0));
  Fill(0, {});
  colors().Life.value = 3;
  SetParams(1000, 1000);
  Draw(kPatternGen1, 0, 0, 100, 100);
  // A width of 100 makes u equal to x, and S1 = 1000 leaves these values unfolded, so each is
  // sin(x) times x squared, cut towards zero. x = 4 gives -12.1, then -12 and index 188; x = 5
  // gives -23.97, then -23 and 177. Life then multiplies: 188 x 3 = 564, entry 164.
  const int want[6] = {0, 0, 3, 1, 188, 177};  // x 0..5 of row 0, Life 3
  for (int x = 0; x < 6; ++x) EXPECT_EQ(Pixel(x, 0), TableEntry((want[x] * 3) % 200)) << x;
  EXPECT_EQ(Pixel(4, 5), TableEntry(92));
}

TEST_F(Fractal, PatternGen1DividesBySizeAndModulator) {
  SetParams(0, 10);
  // A zero size or modulator is an integer division, hence DivideByZero and not the
  // FloatDivideByZero of the fractal types.
  EXPECT_EQ(ErrorKindOf(kPatternGen1, 0, 0, 5, 5), ErrorKind::DivideByZero);
  SetParams(10, 0);
  EXPECT_EQ(ErrorKindOf(kPatternGen1, 0, 0, 5, 5), ErrorKind::DivideByZero);
}

struct Complex : Fractal {
  Complex() {
    // UseCanvas also resets the draw context, so a test that changes the canvas size must do so
    // before it sets context fields.
    UseCanvas(120, 16);
    // Red is the low byte, so this is the colour {0x12, 0x34, 0x56} that the tests expect for
    // points that never escape.
    colors().CurrentHilight = 0x00563412;
  }
};

TEST_F(Complex, MandelbrotLeavesTheFarColumnAndRowUntouched) {
  SetParams(16000, 16000, 0);
  Draw(kMandelbrot, 105, 12, 5, 2);
  Points want;
  // Unlike TimeEscape, the corner distances are the pixel counts here: 105 - 5 = 100 columns and
  // 12 - 2 = 10 rows. The loops go row by row because LitPixels lists them that way.
  for (int y = 2; y <= 11; ++y)
    for (int x = 5; x <= 104; ++x) want.emplace_back(x, y);
  EXPECT_EQ(LitPixels(), want);
}

TEST_F(Complex, MandelbrotInsideTheSetIsTheCurrentHighlight) {
  SetParams(22933, 16000, 30);  // about c = -0.1, inside the main cardioid
  module.Draw.ctx.DrawResult = 0.5f;
  Draw(kMandelbrot, 0, 0, 4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel(x, y), (RGB{0x12, 0x34, 0x56}));
  EXPECT_EQ(module.Draw.ctx.DrawResult, 0.0f);
}

TEST_F(Complex, MandelbrotOutsideColoursByTheCount) {
  SetParams(32000, 16000, 30);  // about c = 0.75: four steps
  colors().Life.value = 5;
  Draw(kMandelbrot, 0, 0, 4, 4);
  // Count 4 times Life 5 is index 20. The draw result of 0.1 agrees with 20 / 200.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel(x, y), TableEntry(20));
  EXPECT_EQ(module.Draw.ctx.DrawResult, 0.1f);
}

TEST_F(Complex, AZeroWidthOrHeightIsADivisionByZero) {
  SetParams(16000, 16000, 0);
  EXPECT_EQ(ErrorKindOf(kMandelbrot, 5, 2, 5, 9), ErrorKind::FloatDivideByZero);
  EXPECT_EQ(ErrorKindOf(kJulia, 2, 5, 9, 5), ErrorKind::FloatDivideByZero);
}

TEST_F(Complex, JuliaUsesTheConstantOfItsText) {
  SetParams(16000, 16000, 30, 0, 0, "0 0");
  const std::uint32_t seed = module.Rng.seed();
  Draw(kJulia, 0, 0, 4, 4);
  EXPECT_EQ(Pixel(1, 1), (RGB{0x12, 0x34, 0x56}));  // z = z^2 about 0 never escapes
  // Both words are in the text, so no random number is drawn and the seed stays as it was.
  EXPECT_EQ(module.Rng.seed(), seed);
  SetParams(16000, 16000, 30, 0, 0, "2 0");
  Draw(kJulia, 0, 0, 4, 4);
  EXPECT_EQ(Pixel(1, 1), TableEntry(2));  // 2, then 6: counted at the second step
}

// Whole rounds of both types against the scalar loop written out here, on
// rectangles of odd sizes, some big enough for the worker pool: views across
// the set's edge, deep zooms and views wholly inside (every count 255), a
// colour block whose Life wraps the index.
TEST_F(Complex, RoundsGiveThePixelsOfTheScalarLoop) {
  UseCanvas(331, 213);
  struct Case {
    int type, s1, s2, s3, life;
    const char* s6;
    int x1, y1, x2, y2;
  };
  // The far corner lies one past the canvas on purpose: the type leaves out the last column and
  // row, so this rectangle fills all 331 x 213 pixels.
  const Case cases[] = {{kMandelbrot, 16000, 16000, 0, 1, "", 0, 0, 331, 213},
                        {kMandelbrot, 12000, 18000, 9, 7, "", 330, 212, 3, 1},
                        {kMandelbrot, 22933, 16000, 30, 3, "", 10, 10, 17, 200},
                        {kMandelbrot, 9000, 23000, 14, -3, "", 0, 0, 257, 131},
                        {kJulia, 16000, 16000, 0, 1, "0.11030 -0.67030", 0, 0, 331, 213},
                        {kJulia, 16000, 16000, 3, 11, "-0.8 0.156", 1, 2, 300, 211},
                        {kJulia, 20000, 14000, 20, 2, "0.285 0.01", 5, 0, 6, 213},
                        {kJulia, 16000, 16000, 30, 1, "0 0", 0, 0, 129, 65}};
  for (const Case& k : cases) {
    SetParams(k.s1, k.s2, k.s3, 0, 0, k.s6);
    colors().Life.value = static_cast<std::int16_t>(k.life);
    Fill(0, RGB{});
    Draw(k.type, k.x1, k.y1, k.x2, k.y2);
    // The view is worked out from a fresh call with the corners of the case, since Draw returns
    // its call as the type left it, possibly with other corners.
    DrawCall call{module,
                  module.Draw.ctx,
                  static_cast<std::int16_t>(k.x1),
                  static_cast<std::int16_t>(k.y1),
                  static_cast<std::int16_t>(k.x2),
                  static_cast<std::int16_t>(k.y2),
                  0,
                  0,
                  0};
    const bool julia = k.type == kJulia;
    const ComplexView v = ComplexViewOf(call, julia ? -1.5 : -2.25);
    // Each Julia case spells out both words, so nothing is drawn from this generator; it only
    // fills the parameter.
    RandomGenerator unused;
    const JuliaConstant c = julia ? ReadJuliaConstant(k.s6, unused) : JuliaConstant{};
    const int xs = std::min(k.x1, k.x2), ys = std::min(k.y1, k.y2);
    int wrong = 0;
    for (int j = 0; j < v.w; ++j)
      for (int row = 0; row < v.h; ++row) {
        const double x = j * v.dx + v.left, y = row * v.dy + v.top;
        // For Julia the pixel is the starting point and the constant is fixed; for Mandelbrot the
        // start is 0 and the pixel is the constant.
        const int n = julia ? EscapeCount(x, y, c.cr, c.ci) : EscapeCount(0.0, 0.0, x, y);
        const int index = static_cast<int>((n * k.life % 200 + 200) % 200);
        // The highest count, 255, takes the highlight whatever Life is; the index is used only for
        // points that escaped.
        const RGB want = n == kMaxComplexCount ? RGB{0x12, 0x34, 0x56} : TableEntry(index);
        if (!(Pixel(xs + j, ys + row) == want) && ++wrong < 5)
          ADD_FAILURE() << "type " << k.type << " S3 " << k.s3 << ": pixel " << j << ", " << row << " count " << n;
      }
    EXPECT_EQ(wrong, 0) << "type " << k.type << " S3 " << k.s3;
  }
}

// A round with no level in use is split over the threads, counted and
// written in place; the same round through a "No operation" level goes pixel
// by pixel through the pipeline in the plain order. Both leave the same
// canvas, the same draw result and flow state, and count the same work:
// rectangles large enough to be split, reaching off the canvas, clipped to
// it, far off in 16-bit wrap, and with the highlight and the colour life.
TEST_F(Complex, RoundsWrittenOnEveryThreadGiveThePipelinesBytes) {
  UseCanvas(301, 173);
  struct Case {
    int type, s1, s2, s3, life;
    const char* s6;
    int x1, y1, x2, y2;
  };
  const Case cases[] = {{kMandelbrot, 16000, 16000, 0, 1, "", 0, 0, 301, 173},
                        {kMandelbrot, 12000, 18000, 9, 7, "", 330, 212, -40, -20},
                        {kJulia, 16000, 16000, 3, 11, "-0.8 0.156", -5, 2, 290, 171},
                        {kJulia, 20000, 14000, 20, 2, "0.285 0.01", 32700, 0, -32700, 150},
                        {kTimeEscape, 16000, 16000, 1, 3, "", 0, 0, 300, 172},
                        {kTimeEscape, 9000, 21000, 4, 1, "", 250, 160, 10, 0}};
  struct Outcome {
    std::vector<RGB> canvas;
    float drawResult;
    std::int64_t levelCalls;
    std::uint32_t work;
    bool pinned;
  };
  auto run = [&](const Case& k, int levelOneType) {
    // S4 and S5, the numbers TimeEscape seeds from, are the same in both runs of a case, so a
    // difference between the runs cannot come from the parameters.
    SetParams(k.s1, k.s2, k.s3, 7, 9, k.s6);
    colors().Life.value = static_cast<std::int16_t>(k.life);
    Fill(0, RGB{});
    module.Draw.ctx.LevelType[0] = static_cast<std::uint8_t>(levelOneType);
    module.Draw.ctx.LevelCount = static_cast<std::int16_t>(levelOneType == 0 ? 0 : 1);
    module.Draw.flow.PinXY = true;  // as a previous round's pixel may leave it
    // WorkCount keeps growing from one run to the next, so only the difference counts; as unsigned
    // arithmetic it stays right even if the counter wraps. LevelCalls is taken as it stands, so
    // the second run must leave the same value, not add to the first.
    const std::uint32_t workBefore = module.Draw.WorkCount;
    Draw(k.type, k.x1, k.y1, k.x2, k.y2);
    Outcome o{{},
              module.Draw.ctx.DrawResult,
              module.Draw.flow.LevelCalls,
              module.Draw.WorkCount - workBefore,
              module.Draw.flow.PinXY};
    for (int y = 0; y < module.canvas.CanvasHeight; ++y)
      for (int x = 0; x < module.canvas.CanvasWidth; ++x) o.canvas.push_back(Pixel(x, y));
    return o;
  };
  constexpr int kNoOperation = 1;
  for (const Case& k : cases) {
    const Outcome pipeline = run(k, kNoOperation);
    const Outcome straight = run(k, 0);
    // Compared as a plain truth value, so that a failure does not print more than 50,000 pixels
    // twice.
    EXPECT_TRUE(straight.canvas == pipeline.canvas) << "type " << k.type << " S3 " << k.s3;
    EXPECT_EQ(straight.drawResult, pipeline.drawResult) << "type " << k.type;
    EXPECT_EQ(straight.levelCalls, pipeline.levelCalls) << "type " << k.type;
    EXPECT_EQ(straight.work, pipeline.work) << "type " << k.type;
    EXPECT_EQ(straight.pinned, pipeline.pinned) << "type " << k.type;
  }
}

TEST(JuliaConstant, ReadsBothWordsOrDrawsTheMissingOnes) {
  RandomGenerator rng;
  rng.Seed(99);
  JuliaConstant k = ReadJuliaConstant("0.11030 -0.67030", rng);
  EXPECT_EQ(k.cr, 0.1103);
  EXPECT_EQ(k.ci, -0.6703);
  EXPECT_EQ(rng.seed(), 99u);

  k = ReadJuliaConstant("  0.5", rng);
  RandomGenerator ref;
  ref.Seed(99);
  // Declarators in one statement are evaluated from left to right, which fixes the order of the
  // four draws. Calling RandomReal four times inside one sum would leave that order open, and the
  // result depends on which draws are subtracted.
  const double a = ref.RandomReal(), b = ref.RandomReal(), c = ref.RandomReal(), d = ref.RandomReal();
  EXPECT_EQ(k.cr, 0.5);
  EXPECT_EQ(k.ci, a + b - c - d);
  // Equal seeds show that exactly four numbers were drawn, none of them for the word that was
  // present.
  EXPECT_EQ(rng.seed(), ref.seed());
}

TEST(JuliaConstant, AcceptsPlainDecimalsWithSignAndExponent) {
  EXPECT_EQ(ParseReal("+1.5e0"), 1.5);
  EXPECT_EQ(ParseReal("-.5"), -0.5);
  EXPECT_EQ(ParseReal("2."), 2.0);
  EXPECT_EQ(ParseReal("25E-1"), 2.5);
  // Several of these would pass a C-style parser in whole or in part: strtod reads 0x10 as 16 and
  // stops at the second point of 1.2.3. Here the whole word must be a decimal number, and 1e999,
  // too large for a double, is an error and not infinity.
  for (const char* bad : {"abc", "1.2.3", "e5", "+", "1e", "0x10", "1,5", "1e999", "--1"}) {
    try {
      ParseReal(bad);
      ADD_FAILURE() << bad;
    } catch (const FactoryError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Conversion) << bad;
      EXPECT_EQ(std::string(e.what()), std::string("'") + bad + "' is not a valid floating point value");
    }
  }
}

}  // namespace
}  // namespace vm::test
