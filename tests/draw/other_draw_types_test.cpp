#include <gtest/gtest.h>

#include <set>

#include "draw_type_fixture.h"
#include "effects/numeric_helpers.h"

namespace vm::test {
namespace {

constexpr int kClearScreen = 37, kMessageBox = 38, kDla = 39, kFeather = 40;

using Other = DrawTypeFixture;

TEST_F(Other, ClearScreenBlackensTheCanvasAndCoversIt) {
  FillPattern(0);
  module.Draw.ctx.LevelCount = 3;  // levels do not apply to the clear
  module.Draw.ctx.LevelType[0] = 2;
  const DrawCall call = Draw(kClearScreen, 5, 6, 7, 8);
  EXPECT_TRUE(LitPixels().empty());
  EXPECT_EQ(call.x1, 0);
  EXPECT_EQ(call.y1, 0);
  EXPECT_EQ(call.x2, 23);
  EXPECT_EQ(call.y2, 23);
}

// A host that notes whether cycles were held off while its box was open.
class MessageHost : public RecordingHost {
 public:
  void ShowMessage(std::string_view text, std::string_view caption) override {
    RecordingHost::ShowMessage(text, caption);
    showingDuringBox = module ? module->MessageShowing : 0;
  }
  const Module* module = nullptr;
  int showingDuringBox = -1;
};

struct MessageBox : DrawTypeFixtureOf<MessageHost> {
  MessageBox() { host.module = &module; }
};

TEST_F(MessageBox, ShowsTheTextWhileCyclesAreHeldOff) {
  SetParams(0, 0, 0, 0, 0, "Module complete");
  Draw(kMessageBox, 1, 2, 3, 4);
  ASSERT_EQ(host.messages, std::vector<std::string>{"Module complete"});
  EXPECT_EQ(host.showingDuringBox, 1);
  EXPECT_EQ(module.MessageShowing, 0);
  EXPECT_TRUE(LitPixels().empty());
}

TEST_F(MessageBox, AnEmptyTextShowsAnEmptyMessage) {
  Draw(kMessageBox, 1, 2, 3, 4);
  EXPECT_EQ(host.messages, std::vector<std::string>{""});
}

// Written colour of a black brush pixel of the given alpha over white.
RGB BrushOverWhite(int alpha) {
  const Rgb16 c = BlendColor(0, 0, 0, alpha / 255.0, 255, 255, 255);
  return {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g), static_cast<std::uint8_t>(c.b)};
}

TEST_F(Other, FeatherBrushIsOpaqueInsideAndFadesToInvisibleAtTheRim) {
  Fill(0, {255, 255, 255});
  SetParams(10, 50, 0);  // inner 5: rIn 2.5, rOut 5.0, band 2.5
  Draw(kFeather, 10, 10, 0, 0, {0, 0, 0});
  struct Case {
    int x, y, alpha;
  } cases[] = {
      {10, 10, 0},   {12, 10, 0},   {12, 11, 0},  // within 2.5
      {13, 10, 51},                               // 255 x (0.5 / 2.5)
      {13, 11, 67},                               // sqrt(10)
      {12, 12, 33},                               // sqrt(8)
      {14, 12, 201},                              // sqrt(20)
      {15, 10, 255}, {14, 13, 255},               // at rOut: alpha 255, not plotted
      {16, 10, 255},                              // beyond
  };
  for (const Case& c : cases) EXPECT_EQ(Pixel(c.x, c.y), BrushOverWhite(c.alpha)) << c.x << "," << c.y;
}

TEST_F(Other, FeatherBrushWithoutFeatheringIsADiscOfTheTransparency) {
  Fill(0, {255, 255, 255});
  SetParams(10, 0, 100);  // rIn = rOut = 5: no band, alpha 100 out to the rim
  Draw(kFeather, 10, 10, 0, 0, {0, 0, 0});
  EXPECT_EQ(Pixel(15, 10), BrushOverWhite(100));
  EXPECT_EQ(Pixel(14, 13), BrushOverWhite(100));
  EXPECT_EQ(Pixel(16, 10), (RGB{255, 255, 255}));
}

TEST_F(Other, FeatherBrushExtentHasTheExtraColumnOnTheLeft) {
  SetParams(10, 50, 0);
  Draw(kFeather, 10, 10, 0, 0);
  EXPECT_TRUE(SameRect(ChangedArea(), AreaOf(4, 4, 16, 16)));  // 5 ... 15, widened by one
  module.canvas.ChangedAreaValid = 0;
  SetParams(11, 50, 0);
  Draw(kFeather, 10, 10, 0, 0);
  EXPECT_TRUE(SameRect(ChangedArea(), AreaOf(3, 3, 16, 16)));  // 4 ... 15
}

struct Dla : Other {
  Dla() {
    module.canvas.CreateImageBuffer(1, 24, 24);
    module.Draw.ctx.ReadBuffer = 1;
  }
};

TEST_F(Dla, BorderStartsLieOnTheBoxSides) {
  // Bright everywhere but the four sides of the box: a particle that starts
  // on a side sticks at once, one that starts anywhere else is dropped.
  Fill(1, {200, 200, 200});
  for (int k = 10; k <= 20; ++k)
    for (auto [x, y] : {std::pair{k, 10}, {k, 20}, {10, k}, {20, k}}) module.canvas.WritePixel(1, x, y, 0, 0, 0);
  SetParams(0, 100, 100, 0);
  std::set<std::pair<int, int>> stuck;
  bool sides[4] = {};
  for (int round = 0; round < 200; ++round) {
    Fill(0, {});
    const DrawCall call = Draw(kDla, 10, 10, 20, 20);
    ASSERT_TRUE(call.EndRound) << round;
    const Points lit = LitPixels();
    ASSERT_EQ(lit.size(), 1u) << round;
    auto [x, y] = lit[0];
    EXPECT_TRUE(x == 10 || x == 20 || y == 10 || y == 20) << x << "," << y;
    sides[0] |= x == 10;
    sides[1] |= x == 20;
    sides[2] |= y == 10;
    sides[3] |= y == 20;
  }
  EXPECT_TRUE(sides[0] && sides[1] && sides[2] && sides[3]);
}

TEST_F(Dla, AWalkerSticksBesideAPixelBrighterThanTheThreshold) {
  SetParams(0, 0, 100, 1);  // one particle, one step, filled start
  module.canvas.WritePixel(1, 6, 5, 101, 101, 101);
  const DrawCall call = Draw(kDla, 5, 5, 5, 5);
  EXPECT_TRUE(call.EndRound);
  EXPECT_EQ(LitPixels(), (Points{{5, 5}}));
  EXPECT_TRUE(SameRect(ChangedArea(), AreaOf(4, 4, 6, 6)));
}

TEST_F(Dla, APixelAtTheThresholdDoesNotAttract) {
  SetParams(0, 0, 100, 1);
  module.canvas.WritePixel(1, 6, 5, 100, 100, 101);  // (100 + 100 + 101) div 3 = 100
  const DrawCall call = Draw(kDla, 5, 5, 5, 5);
  EXPECT_FALSE(call.EndRound);
  EXPECT_TRUE(LitPixels().empty());
}

TEST_F(Dla, AParticleStartingOnTheAggregateIsDropped) {
  SetParams(3, 50, 100, 1);
  module.canvas.WritePixel(1, 5, 5, 255, 255, 255);
  EXPECT_FALSE(Draw(kDla, 5, 5, 5, 5).EndRound);
  EXPECT_TRUE(LitPixels().empty());
}

}  // namespace
}  // namespace vm::test
