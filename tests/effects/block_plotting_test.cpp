// The block path against the per-pixel pipeline it replaces: the same
// rectangle of draw-type pixels once as a block and once pixel by pixel, row
// by row, through PlotWorkingPixel, must leave both buffers, the flow state
// and the work count the same. Random canvases of tiny and odd sizes,
// rectangles over every edge and corner and off the canvas, in place and
// with a separate read buffer, over the settings of each block effect.

#include "effects/block_plotting.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "draw/draw_types.h"
#include "effects/effect_table.h"
#include "effects/filter_screen.h"
#include "effects/pipeline.h"
#include "state/module.h"
#include "state/random.h"
#include "support/recording_host.h"

namespace vm::test {
namespace {

constexpr int kBlur = 31, kSharpen = 32, kEdgeDetect = 33, kEmboss = 34, kCell3 = 46, kCell8 = 47, kColorSample = 57;

struct Setting {
  int kind;
  std::int16_t p1 = 0, p2 = 0, p3 = 0, p4 = 0, p5 = 0;
};

std::vector<Setting> Settings() {
  std::vector<Setting> s;
  for (const std::int16_t amount : {0, 1, 3, 7, -1, -3, 100, -255, 1910, 32767, -32768}) s.push_back({kBlur, amount});
  s.push_back({kSharpen});
  s.push_back({kEdgeDetect});
  for (std::int16_t d = 0; d <= 9; ++d) s.push_back({kEmboss, d});
  s.push_back({kEmboss, -1});
  for (const std::int16_t d : {-1, 0, 3, 7, 8})
    for (const std::int16_t t : {-1, 0, 127, 255}) s.push_back({kCell3, d, 5, -7, t});
  s.push_back({kCell3, 2, 32767, -32768, 100});
  s.push_back({kCell8, 0, -255, 0, 127, 3});
  s.push_back({kCell8, 1, -1, 255, 0, 2});
  s.push_back({kCell8, -32768, 32767, -32768, -1, 0});
  s.push_back({kCell8, 32767, -32768, 32767, 254, 8});
  s.push_back({kCell8, 5, 5, 5, 255, 9});
  s.push_back({kCell8, 0, 0, 0, -32768, -1});
  s.push_back({kCell8, 3, -3, 7, 32767, 1});
  s.push_back({kCell8, 100, -100, 50, 128, 1});
  for (const std::int16_t mode : {-1, 0, 1, 2, 3, 4, 5}) s.push_back({kColorSample, mode});
  return s;
}

// Where the round reads and writes: in place, from a snapshot in buffer 1,
// from a buffer 1 that does not exist, and into buffer 1 from the canvas.
struct Buffers {
  int read, write;
  bool snapshot;
};
constexpr Buffers kBuffers[] = {{0, 0, false}, {1, 0, true}, {1, 0, false}, {0, 1, true}};

// The last is wide and tall enough for groups of eight rows with steps where
// every row of the group has a pixel.
constexpr int kSizes[][2] = {{1, 1}, {1, 7}, {7, 1}, {2, 2}, {3, 3}, {5, 7}, {17, 9}, {33, 6}, {40, 19}};

// Rectangles xLo, xHi, yLo, yHi on a w x h canvas: the canvas, its interior,
// past every edge and corner, one column and one row, and wholly off it.
std::vector<std::array<int, 4>> Rectangles(int w, int h) {
  return {{0, w - 1, 0, h - 1},  {1, w - 2, 1, h - 2},  {-3, w + 2, -3, h + 2},       {-4, 1, -4, 1},
          {w - 2, w + 3, -3, 1}, {-3, 0, h - 1, h + 2}, {w - 2, w + 3, h - 2, h + 3}, {2, 2, -1, h},
          {-1, w, h / 2, h / 2}, {w, w + 5, 0, h - 1},  {-10, -1, -10, -1},           {0, w - 1, h, h + 40}};
}

// A module with a random canvas (mostly black and white, so the automata
// see live and dead cells) and level 1 alone in use.
struct Round {
  Round(int w, int h, const Buffers& buffers, const Setting& s, std::uint32_t seed) {
    RandomGenerator r;
    r.Seed(seed);
    m.canvas.CreateImageBuffer(0, w, h);
    if (buffers.snapshot) m.canvas.CreateImageBuffer(1, w, h);
    for (int index : {0, 1})
      for (int y = 0; y < h && (index == 0 || buffers.snapshot); ++y)
        for (int x = 0; x < w; ++x) {
          auto channel = [&r] {
            const int k = r.Random(4);
            return static_cast<std::uint8_t>(k == 0 ? 0 : (k == 1 ? 255 : r.Random(256)));
          };
          const std::uint8_t red = channel(), green = channel(), blue = channel();
          m.canvas.WritePixel(index, x, y, red, green, blue);
        }
    TDrawContext& c = m.Draw.ctx;
    c.LevelCount = 1;
    c.ReadBuffer = static_cast<std::int16_t>(buffers.read);
    c.WriteBuffer = static_cast<std::int16_t>(buffers.write);
    c.LevelType[0] = static_cast<std::uint8_t>(s.kind);
    c.LevelPercent1[0] = s.p1;
    c.LevelPercent2[0] = s.p2;
    c.LevelPercent3[0] = s.p3;
    c.LevelPercent4[0] = s.p4;
    c.LevelPercent5[0] = s.p5;
    // State a previous pixel left, which the first pixel resets.
    m.Draw.flow.GotoActive = true;
    m.Draw.flow.GotoLevel = 4;
    m.Draw.flow.GotoCount = 9;
    m.Draw.flow.PinXY = m.Draw.flow.PinRGB = true;
    m.Draw.flow.LevelCalls = 77;
    m.Draw.WorkCount = 4090;
  }

  // The rectangle pixel by pixel through the pipeline.
  void PlotPixels(int xLo, int xHi, int yLo, int yHi, const PlotArgs& a) {
    for (int y = yLo; y <= yHi; ++y)
      for (int x = xLo; x <= xHi; ++x)
        PlotWorkingPixel(m, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), a.r, a.g, a.b, a.alpha, a.level,
                         a.prevResult);
  }

  std::string Differences(const Round& reference) const {
    std::string d;
    for (int index : {0, 1})
      if (m.canvas.Block(index) != reference.m.canvas.Block(index)) d += " buffer " + std::to_string(index);
    const PixelFlowState &f = m.Draw.flow, &g = reference.m.Draw.flow;
    if (f.GotoActive != g.GotoActive || f.GotoLevel != g.GotoLevel || f.GotoCount != g.GotoCount ||
        f.PinXY != g.PinXY || f.PinRGB != g.PinRGB || f.LevelCalls != g.LevelCalls)
      d += " flow state";
    if (m.Draw.WorkCount != reference.m.Draw.WorkCount) d += " work count";
    return d;
  }

  RecordingHost host;
  Module m{host};
};

const PlotArgs kColour{200, -5, 300};

TEST(BlockPlotting, BlocksLeaveWhatThePixelsOneByOneLeave) {
  const std::vector<Setting> settings = Settings();
  std::uint32_t seed = 1;
  for (const auto& size : kSizes)
    for (const Buffers& buffers : kBuffers)
      for (const auto& rect : Rectangles(size[0], size[1]))
        for (const Setting& s : settings) {
          ++seed;
          Round block(size[0], size[1], buffers, s, seed), pixels(size[0], size[1], buffers, s, seed);
          // An empty rectangle (the interior of a thin canvas) has no pixels to plot either way.
          const bool empty = rect[0] > rect[1] || rect[2] > rect[3];
          ASSERT_EQ(PlotBlockAtLevelOne(block.m, rect[0], rect[1], rect[2], rect[3], kColour), !empty);
          pixels.PlotPixels(rect[0], rect[1], rect[2], rect[3], kColour);
          ASSERT_EQ(block.Differences(pixels), "")
              << "kind " << s.kind << " P1 " << s.p1 << " P4 " << s.p4 << " on " << size[0] << " x " << size[1]
              << ", read " << buffers.read << " write " << buffers.write << ", rectangle " << rect[0] << ".." << rect[1]
              << " by " << rect[2] << ".." << rect[3];
        }
}

// Levels after the first that leave the pixel as it is ("None" and "No
// operation", plain), up to and past the tenth: the block takes them too.
struct LaterLevels {
  std::int16_t count;
  std::uint8_t type;  // of levels 2 and on
};
constexpr LaterLevels kPassingLevels[] = {{2, 1}, {3, 0}, {10, 1}, {11, 1}, {32767, 0}};

void SetLaterLevels(Module& m, const LaterLevels& l) {
  m.Draw.ctx.LevelCount = l.count;
  for (int i = 1; i < kEffectLevels; ++i) m.Draw.ctx.LevelType[i] = i % 2 ? l.type : 1;
}

TEST(BlockPlotting, LaterLevelsThatPassThePixelOnStayInTheBlock) {
  const std::vector<Setting> settings = Settings();
  constexpr int sizes[][2] = {{2, 2}, {5, 7}, {17, 9}};
  std::uint32_t seed = 1;
  for (const LaterLevels& levels : kPassingLevels)
    for (const auto& size : sizes)
      for (const Buffers& buffers : {kBuffers[0], kBuffers[1]})
        for (const auto& rect : Rectangles(size[0], size[1]))
          for (const Setting& s : settings) {
            ++seed;
            Round block(size[0], size[1], buffers, s, seed), pixels(size[0], size[1], buffers, s, seed);
            SetLaterLevels(block.m, levels);
            SetLaterLevels(pixels.m, levels);
            const bool empty = rect[0] > rect[1] || rect[2] > rect[3];
            ASSERT_EQ(PlotBlockAtLevelOne(block.m, rect[0], rect[1], rect[2], rect[3], kColour), !empty);
            pixels.PlotPixels(rect[0], rect[1], rect[2], rect[3], kColour);
            ASSERT_EQ(block.Differences(pixels), "")
                << levels.count << " levels, kind " << s.kind << " P1 " << s.p1 << " on " << size[0] << " x " << size[1]
                << ", rectangle " << rect[0] << ".." << rect[1] << " by " << rect[2] << ".." << rect[3];
          }
}

// Every shape draw type, filled or outlined, with a thin and a wide pen,
// against the same drawing with a detail trace, which keeps every pixel on
// the per-pixel path.
TEST(BlockPlotting, ShapesDrawTheirPixelsAsThePerPixelPathDoes) {
  const Setting settings[] = {{kBlur, 3}, {kSharpen}, {kCell8, 0, -255, 0, 127, 3}};
  const LaterLevels levels[] = {{1, 0}, {2, 1}};
  const std::array<int, 4> corners[] = {{2, 1, 14, 7}, {14, 7, 3, 2}, {-5, 8, 3, -2}, {8, 4, 8, 4}, {0, 0, 16, 8}};
  for (const int type : {3, 4, 5, 6, 7, 8})
    for (const Setting& s : settings)
      for (const LaterLevels& l : levels)
        for (const std::int16_t pen : {1, 3})
          for (const auto& c : corners) {
            Round block(17, 9, kBuffers[0], s, 11), pixels(17, 9, kBuffers[0], s, 11);
            for (Round* r : {&block, &pixels}) {
              SetLaterLevels(r->m, l);
              r->m.Draw.ctx.PenWidth = pen;
            }
            pixels.m.Draw.ctx.DetailTraceOn = 1;
            for (Round* r : {&block, &pixels}) {
              DrawCall call{r->m,
                            r->m.Draw.ctx,
                            static_cast<std::int16_t>(c[0]),
                            static_cast<std::int16_t>(c[1]),
                            static_cast<std::int16_t>(c[2]),
                            static_cast<std::int16_t>(c[3]),
                            kColour.r,
                            kColour.g,
                            kColour.b};
              DrawTypes().fn[type](call);
            }
            EXPECT_EQ(block.Differences(pixels), "") << "draw type " << type << ", kind " << s.kind << ", " << l.count
                                                     << " levels, pen " << pen << ", from " << c[0];
          }
}

// The draw types that hand blocks: a filled box (corners either way round)
// and the pen squares of a line, against their pixels one by one.
TEST(BlockPlotting, FilledBoxesAndPenSquaresMatchTheirPixels) {
  const Setting settings[] = {{kBlur, 3}, {kSharpen}, {kEmboss, 4}, {kCell8, 0, -255, 0, 127, 3}};
  const Buffers inPlace = kBuffers[0];
  for (const Setting& s : settings)
    for (const auto& corners : {std::array<int, 4>{2, 1, 14, 7}, std::array<int, 4>{14, 7, 2, 1},
                                std::array<int, 4>{-5, 8, 3, -2}, std::array<int, 4>{16, 8, 40, 30}}) {
      Round block(17, 9, inPlace, s, 5), pixels(17, 9, inPlace, s, 5);
      DrawCall call{block.m,
                    block.m.Draw.ctx,
                    static_cast<std::int16_t>(corners[0]),
                    static_cast<std::int16_t>(corners[1]),
                    static_cast<std::int16_t>(corners[2]),
                    static_cast<std::int16_t>(corners[3]),
                    kColour.r,
                    kColour.g,
                    kColour.b};
      constexpr int kFilledBox = 7;
      DrawTypes().fn[kFilledBox](call);
      pixels.PlotPixels(std::min(corners[0], corners[2]), std::max(corners[0], corners[2]),
                        std::min(corners[1], corners[3]), std::max(corners[1], corners[3]), kColour);
      EXPECT_EQ(block.Differences(pixels), "") << "box, kind " << s.kind << " from " << corners[0];

      Round line(17, 9, inPlace, s, 6), points(17, 9, inPlace, s, 6);
      line.m.Draw.ctx.PenWidth = points.m.Draw.ctx.PenWidth = 3;
      DrawPenLine(line.m, -2, 1, 15, 6, kColour);
      // The pen squares one by one, as the line walks.
      WalkPenLine(-2, 1, 15, 6, [&](int, std::int16_t x, std::int16_t y) {
        ++points.m.Draw.WorkCount;  // the pen point's own unit of work
        points.PlotPixels(x, x + 3, y, y + 3, kColour);
      });
      EXPECT_EQ(line.Differences(points), "") << "pen line, kind " << s.kind;
    }
}

// Anything the block path cannot give exactly goes pixel by pixel.
TEST(BlockPlotting, OtherFactoriesAndPixelsStayOnThePerPixelPath) {
  struct Case {
    const char* name;
    void (*change)(Module&, PlotArgs&);
  };
  const Case cases[] = {
      {"a second level with an effect",
       [](Module& m, PlotArgs&) {
         m.Draw.ctx.LevelCount = 2;
         m.Draw.ctx.LevelType[1] = kBlur;
       }},
      {"a second level with a modifier",
       [](Module& m, PlotArgs&) {
         m.Draw.ctx.LevelCount = 2;
         m.Draw.ctx.LevelModType[1] = 1;
       }},
      {"a tenth level with a destination",
       [](Module& m, PlotArgs&) {
         m.Draw.ctx.LevelCount = 12;
         m.Draw.ctx.LevelObjectType[9] = 1;
       }},
      {"less work allowed than the levels take",
       [](Module& m, PlotArgs&) {
         m.Draw.ctx.LevelCount = 3;
         m.Draw.flow.WorkLimit = 2;
       }},
      {"no level", [](Module& m, PlotArgs&) { m.Draw.ctx.LevelCount = 0; }},
      {"a modifier", [](Module& m, PlotArgs&) { m.Draw.ctx.LevelModType[0] = 1; }},
      {"a destination", [](Module& m, PlotArgs&) { m.Draw.ctx.LevelObjectType[0] = 1; }},
      {"detail trace", [](Module& m, PlotArgs&) { m.Draw.ctx.DetailTraceOn = 1; }},
      {"no work allowed", [](Module& m, PlotArgs&) { m.Draw.flow.WorkLimit = 0; }},
      {"an effect without a block form", [](Module& m, PlotArgs&) { m.Draw.ctx.LevelType[0] = 35; }},
      {"an effect kind past the table", [](Module& m, PlotArgs&) { m.Draw.ctx.LevelType[0] = 200; }},
      {"alpha above 0", [](Module&, PlotArgs& a) { a.alpha = 1; }},
      {"a later level", [](Module&, PlotArgs& a) { a.level = 2; }},
  };
  for (const Case& c : cases) {
    Round run(9, 9, kBuffers[0], {kBlur, 3}, 3);
    const std::vector<std::uint8_t> before = run.m.canvas.Block(0);
    PlotArgs a = kColour;
    c.change(run.m, a);
    EXPECT_FALSE(PlotBlockAtLevelOne(run.m, 0, 8, 0, 8, a)) << c.name;
    EXPECT_EQ(run.m.canvas.Block(0), before) << c.name;
    EXPECT_EQ(run.m.Draw.flow.LevelCalls, 77) << c.name;
  }
  Round run(9, 9, kBuffers[0], {kBlur, 3}, 3);
  EXPECT_FALSE(PlotBlockAtLevelOne(run.m, 5, 4, 0, 8, kColour)) << "an empty rectangle";
  EXPECT_FALSE(PlotBlockAtLevelOne(run.m, 0, 8, 3, 2, kColour)) << "an empty rectangle";
}

// The scalar sums against the AVX and the fused float lanes over the same
// sweep (the sweep above runs the form the CPU chooses against the pixels),
// with kernels of whole weights, every kind of float weight, and weights so
// far apart that one fused rounding would differ from the double sums.
TEST(BlockPlotting, FilterLanesGiveTheSameColours) {
  std::vector<FilterLanes> lanes;
  for (const FilterLanes l : {FilterLanes::Avx, FilterLanes::Fma})
    if (BestFilterLanes() >= l) lanes.push_back(l);
  if (lanes.empty()) GTEST_SKIP() << "no AVX";
  std::vector<FilterKernel> kernels = {{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f},
                                       {-0.0f, 1e-30f, -3.7f, 1.0f / 3, 0, 2.5f, -1e-3f, 7.77f, -0.01f},
                                       {4096.5f, -4096.25f, 1, 0, 0, 0, 0, 0, 0.5f},
                                       {0, -1, 0, -1, 5, -1, 0, -1, 0},
                                       {-4096, 4096, 3, -4096, 4095, 7, 4096, -1, 2},
                                       {1.0f / 3, -0x1.3p-18f, 0, 0.7f, 0x1p-17f, 0, 0, 0, 0},
                                       {1.0f / 3, -0x1.3p-16f, 0, 0.7f, 0x1.1p-15f, 0, -0.9f, 0, 0}};
  for (const int amount : {1, 3, 6, -7, 1910, -32768, 32767}) {
    const float corner = static_cast<float>(amount * 0.01), side = static_cast<float>(amount * 0.03);
    kernels.push_back(
        {corner, side, corner, side, static_cast<float>(1.0 - amount * 0.16), side, corner, side, corner});
  }
  std::uint32_t seed = 1;
  for (const auto& size : kSizes)
    for (const Buffers& buffers : kBuffers)
      for (const auto& rect : Rectangles(size[0], size[1]))
        for (const FilterKernel& k : kernels)
          for (const FilterLanes l : lanes) {
            ++seed;
            Round scalar(size[0], size[1], buffers, {kBlur}, seed), fast(size[0], size[1], buffers, {kBlur}, seed);
            const auto block = [&rect](Round& r) {
              const Canvas& c = r.m.canvas;
              return PixelBlock{r.m, std::max(rect[0], 0), std::min(rect[1], c.CanvasWidth - 1), std::max(rect[2], 0),
                                std::min(rect[3], c.CanvasHeight - 1)};
            };
            ASSERT_TRUE(FilterBlock(block(scalar), PrepareKernel(k), 5, FilterLanes::Scalar));
            ASSERT_TRUE(FilterBlock(block(fast), PrepareKernel(k), 5, l));
            ASSERT_EQ(fast.Differences(scalar), "")
                << "lanes " << static_cast<int>(l) << ", kernel " << k[0] << ", " << k[1] << " on " << size[0] << " x "
                << size[1] << ", rectangle " << rect[0] << ".." << rect[1] << " by " << rect[2] << ".." << rect[3];
          }
}

// Weights 2^17 apart: above-left 128 * 2^17 = 2^24, then above 65 * w =
// 1 + 2^-30, which the double sum rounds to 2^24 + 1 and then, a tie, to the
// even 2^24, where one fused rounding gives 2^24 + 2; above-right takes
// 2^24 - 128 off. The pixel below the pattern must come out 128, not 130,
// in every form.
TEST(BlockPlotting, FilterLanesKeepTheDoubleSumsWhereOneRoundingDiffers) {
  const FilterKernel k = {0x1p17f, 16519105 * 0x1p-30f, -(0x1p17f - 1), 0, 0, 0, 0, 0, 0};
  for (const FilterLanes l : {FilterLanes::Scalar, FilterLanes::Avx, FilterLanes::Fma}) {
    if (BestFilterLanes() < l) continue;
    Round run(8, 4, kBuffers[0], {kBlur}, 7);
    for (int x = 0; x < 8; ++x) {
      const std::uint8_t v = x % 3 == 1 ? 65 : 128;
      run.m.canvas.WritePixel(0, x, 0, v, v, v);
    }
    ASSERT_TRUE(FilterBlock(PixelBlock{run.m, 1, 1, 1, 1}, PrepareKernel(k), 0, l));
    const RGB c = run.m.canvas.ReadPixel(0, 1, 1);
    EXPECT_EQ(c.r, 128) << "lanes " << static_cast<int>(l);
    EXPECT_EQ(c.b, 128) << "lanes " << static_cast<int>(l);
  }
}

// A kernel whose float sums could leave Trunc's range raises its error pixel
// by pixel: the block filter declines it before writing anything.
TEST(BlockPlotting, FilterBlockDeclinesKernelsThatCouldFail) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  for (const FilterKernel& k : {FilterKernel{nan, 1, 1, 1, 1, 1, 1, 1, 1}, FilterKernel{inf, 0, 0, 0, 1, 0, 0, 0, 0},
                                FilterKernel{1e30f, -1e30f, 1, 0, 0, 0, 0, 0, 0.5f}}) {
    Round run(9, 9, kBuffers[0], {kBlur, 3}, 3);
    const std::vector<std::uint8_t> before = run.m.canvas.Block(0);
    EXPECT_FALSE(FilterBlock(PixelBlock{run.m, 0, 8, 0, 8}, PrepareKernel(k), 0));
    EXPECT_EQ(run.m.canvas.Block(0), before);
  }
}

}  // namespace
}  // namespace vm::test
