#include <gtest/gtest.h>

#include "pipeline_fixture.h"

namespace vm {
namespace {

struct Pixel {
  std::int16_t r, g, b, alpha;
  friend bool operator==(const Pixel&, const Pixel&) = default;
};

std::ostream& operator<<(std::ostream& os, const Pixel& p) {
  return os << p.r << " " << p.g << " " << p.b << " " << p.alpha;
}

struct ColourCase {
  int dest;
  int v1, v2, v3, v4;
  float F;
  Pixel working, expected;
  bool consumed = false;
};

struct Destinations : test::PipelineFixture {
  Destinations() {
    m.canvas.WritePixel(0, 3, 3, 100, 150, 200);  // the screen under the working pixel
    colors.ColorArray[5] = 0x00332211u;
    colors.ColorArray[199] = 0x00665544u;
  }

  // Runs level 1 with the destination on a pixel at (3, 3) whose result is F.
  LevelCall Run(int dest, int v1, int v2, int v3, int v4, float F, Pixel w) {
    SetLevel(1, 1, 0, 0.0f, dest, v1, v2, v3, v4);
    LevelCall c = Call(1, 3, 3, w.r, w.g, w.b, w.alpha);
    c.FuncResult = F;
    ApplyModifierAndDestination(c);
    return c;
  }
};

TEST_F(Destinations, ColourTable) {
  const ColourCase cases[] = {
      {0, 9, 9, 9, 9, 1.0f, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {1, 255, 0, 0, 0, 1.0f, {9, 9, 9, 9}, {255, 0, 0, 0}},  // "New RGB"
      {1, 255, 0, 0, 0, 2.0f, {9, 9, 9, 9}, {255, 0, 0, 0}},
      {1, 100, 200, -5, 300, 0.5f, {9, 9, 9, 9}, {50, 100, 0, 150}},
      {3, 1000, 0, 0, 0, 0.005f, {9, 9, 9, 7}, {0x11, 0x22, 0x33, 7}},  // "Index RGB"
      {3, 1000, 0, 0, 0, -0.005f, {9, 9, 9, 7}, {0x11, 0x22, 0x33, 7}},
      {3, 205, 0, 0, 0, 1.0f, {9, 9, 9, 7}, {0x11, 0x22, 0x33, 7}},
      {3, -1, 0, 0, 0, 1.0f, {9, 9, 9, 7}, {0x44, 0x55, 0x66, 7}},  // a negative index wraps to 199
      {4, 10, 20, 30, 0, 1.0f, {1, 2, 3, 4}, {110, 170, 230, 4}},   // "sRGB Add"
      {4, 200, 0, -250, 0, 1.0f, {1, 2, 3, 4}, {255, 150, 0, 4}},
      {5, 10, 20, 30, 40, 0.5f, {1, 2, 3, 4}, {6, 12, 18, 24}},  // "wRGB Add"
      {5, 0, 0, 0, 600, 1.0f, {1, 2, 3, 4}, {1, 2, 3, 255}},
      {7, 255, 255, 51, 0, 1.0f, {51, 0, 255, 4}, {151, 150, 251, 4}},  // "sRGB wRGB Add"
      {8, 10, 200, 30, 0, 1.0f, {1, 2, 3, 4}, {90, 0, 170, 4}},         // "sRGB Sub"
      {9, 1, 1, 1, 1, 1.0f, {10, 0, 300, 4}, {9, 0, 255, 3}},           // "wRGB Sub"
      {11, 255, 255, 51, 0, 1.0f, {51, 0, 255, 4}, {49, 150, 149, 4}},  // "sRGB wRGB Sub"
      {12, 1000, 1, 0, 0, 1.0f, {1, 2, 3, 4}, {255, 150, 0, 4}},        // "sRGB Mul"
      {13, 10, 10, 10, 10, 1.0f, {2, 3, 4, 5}, {20, 30, 40, 50}},       // "wRGB Mul"
      {15, 255, 255, 1, 0, 1.0f, {1, 2, 255, 4}, {100, 255, 200, 4}},   // "sRGB wRGB Mul"
      {16, 2, 3, 0, 0, 0.0f, {1, 2, 300, 4}, {1, 2, 255, 4}},           // "sRGB Div", F = 0 keeps all
      {16, 2, 3, 0, 0, 1.0f, {1, 2, 3, 4}, {50, 50, 3, 4}},
      {17, 2, 0, -5, 4, 1.0f, {200, 100, 50, 40}, {100, 100, 0, 10}},    // "wRGB Div"
      {19, 255, 255, 51, 0, 1.0f, {51, 0, 255, 4}, {1, 0, 3, 4}},        // "sRGB wRGB Div"
      {20, 50, 200, 255, 0, 1.0f, {1, 2, 3, 4}, {50, 150, 200, 4}},      // "sRGB Min"
      {21, 5, 50, -3, 0, 1.0f, {10, 20, 30, 40}, {5, 20, 0, 0}},         // "wRGB Min"
      {23, 255, 255, 51, 0, 1.0f, {51, 0, 255, 4}, {51, 0, 51, 4}},      // "sRGB wRGB Min"
      {24, 50, 200, 300, 0, 1.0f, {1, 2, 3, 4}, {100, 200, 255, 4}},     // "sRGB Max"
      {25, 5, 50, -3, 90, 1.0f, {10, 20, 30, 40}, {10, 50, 30, 90}},     // "wRGB Max"
      {27, 255, 0, 255, 0, 1.0f, {255, 0, 255, 4}, {255, 150, 255, 4}},  // "sRGB wRGB Max"
      {28, 0, 0, 0, 0, 0.25f, {200, 0, 40, 4}, {175, 37, 80, 4}},        // "sRGB wRGB Mix"
      {28, 1, 0, 0, 0, 0.25f, {200, 0, 40, 4}, {125, 112, 160, 4}},
      {29, 500, 500, 0, 0, 0.5f, {1, 2, 3, 4}, {1, 2, 3, 4}, true},  // "wFilter"
      {29, 400, 400, 0, 0, 0.4f, {1, 2, 3, 4}, {1, 2, 3, 4}},        // 0.4f x 1000 is not 400
      {29, 500, 500, 0, 0, 0.501f, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {33, 1000, 500, 0, 0, 0.005f, {201, 100, 0, 4}, {109, 67, 25, 4}},  // "wRGB Index Mix"
      {34, 1000, 500, 0, 0, 0.005f, {201, 100, 0, 4}, {58, 92, 125, 4}},  // "sRGB Index Mix"
      {35, 10, -10, 155, 250, 1.0f, {250, 0, 100, 5}, {5, -10, 0, 0}},    // "wRGB Ramp"
      {36, 9, 9, 9, 9, 1.0f, {1, 2, 3, 4}, {1, 2, 3, 4}},
  };
  for (const ColourCase& k : cases) {
    const LevelCall c = Run(k.dest, k.v1, k.v2, k.v3, k.v4, k.F, k.working);
    EXPECT_EQ((Pixel{c.r, c.g, c.b, c.alpha}), k.expected) << "destination " << k.dest << " V1 " << k.v1;
    EXPECT_EQ(c.Consumed, k.consumed) << "destination " << k.dest;
    EXPECT_EQ(c.x, 3);
  }
}

TEST_F(Destinations, MixWithFlipPassesTheFlippedResultOn) {
  EXPECT_EQ(Run(28, 1, 0, 0, 0, 0.25f, {0, 0, 0, 0}).FuncResult, 0.75f);
  EXPECT_EQ(Run(28, 2, 0, 0, 0, 0.25f, {0, 0, 0, 0}).FuncResult, 0.25f);
}

TEST_F(Destinations, ScreenOutsideTheCanvasIsBlack) {
  SetLevel(1, 1, 0, 0.0f, 4, 10, 20, 30);
  LevelCall c = Call(1, -1, 3, 200, 200, 200);
  c.FuncResult = 1.0f;
  ApplyModifierAndDestination(c);
  EXPECT_EQ((Pixel{c.r, c.g, c.b, c.alpha}), (Pixel{10, 20, 30, 0}));
}

TEST_F(Destinations, PinsRememberThePixel) {
  Run(31, 0, 0, 0, 0, 0.0f, {1, 2, 3, 4});
  EXPECT_TRUE(flow().PinXY);
  EXPECT_EQ(flow().PinnedX, 3);
  Run(32, 0, 0, 0, 0, 0.0f, {1, 2, 3, 4});
  EXPECT_TRUE(flow().PinRGB);
  EXPECT_EQ((Pixel{flow().PinnedR, flow().PinnedG, flow().PinnedB, flow().PinnedAlpha}), (Pixel{1, 2, 3, 4}));
}

TEST_F(Destinations, GotoSavesThePixelWithThePreviousResult) {
  SetLevel(2, 1, 0, 0.0f, 30, 0, 1000, 1, 2);
  LevelCall c = Call(2, 4, 5, 6, 7, 8, 9, 0.125f);
  c.FuncResult = 0.5f;
  EXPECT_TRUE(ApplyModifierAndDestination(c));
  EXPECT_TRUE(flow().GotoActive);
  EXPECT_EQ(flow().GotoLevel, 1);
  EXPECT_EQ(flow().GotoPixel.alpha, 9);
  EXPECT_EQ(flow().GotoPixel.result, 0.125f);
  flow().GotoCount = 3;  // past the maximum: goes on normally
  c.Consumed = false;
  EXPECT_FALSE(ApplyModifierAndDestination(c));
  EXPECT_FALSE(flow().GotoActive);
  EXPECT_EQ(flow().GotoLevel, 0);
}

struct PositionCase {
  int dest;
  int v1, v2;
  float F;
  int x, y;
};

// The moved pixel re-enters at level 2, which is past LevelCount and writes it.
TEST_F(Destinations, PositionTable) {
  const PositionCase cases[] = {
      {2, 8, 10, 0.5f, 4, 5},                            // "New XY"
      {6, 4, -2, 1.0f, 7, 1},                            // "XY Add"
      {10, 4, -2, 1.0f, -1, 5},                          // "XY Sub": off the canvas, nothing written
      {10, 2, -2, 1.0f, 1, 5},  {14, 3, 2, 1.0f, 9, 6},  // "XY Mul"
      {18, 3, 0, 1.0f, 1, 3},                            // "XY Div": a zero divisor keeps y
      {18, 0, 2, 1.0f, 3, 1},   {22, 2, 9, 1.0f, 2, 3},  // "XY Min"
      {26, 2, 9, 1.0f, 3, 9},                            // "XY Max"
  };
  for (const PositionCase& k : cases) {
    m.canvas.ClearImageBuffer(0, 0, 0, 0);
    SetLevel(1, 1, 0, 0.0f, k.dest, k.v1, k.v2, 0);
    LevelCall c = Call(1, 3, 3, 9, 9, 9);
    c.FuncResult = k.F;
    ApplyModifierAndDestination(c);
    EXPECT_TRUE(c.Consumed);
    const auto lit = LitPixels();
    if (k.x < 0) {
      EXPECT_TRUE(lit.empty()) << "destination " << k.dest;
    } else {
      EXPECT_EQ(lit, (std::vector<std::pair<int, int>>{{k.x, k.y}})) << "destination " << k.dest << " V1 " << k.v1;
    }
  }
}

// "Magnetic" gives two parts: the arithmetic destinations use them per axis,
// "XY Min" and "XY Max" use their sum for both axes.
TEST_F(Destinations, AxisPartsOfATwoPartResult) {
  struct Case {
    int dest, x, y;
  };
  for (const Case& k : {Case{6, 7, 4}, Case{22, 3, 3}, Case{26, 5, 5}}) {
    m.canvas.ClearImageBuffer(0, 0, 0, 0);
    SetLevel(1, 1, 0, 0.0f, k.dest, 4, 4, 0);
    LevelCall c = Call(1, 3, 3, 9, 9, 9);
    c.TwoPartResult = true;
    c.ResultX = 1.0f;
    c.ResultY = 0.25f;
    ApplyModifierAndDestination(c);
    EXPECT_EQ(LitPixels(), (std::vector<std::pair<int, int>>{{k.x, k.y}})) << "destination " << k.dest;
  }
}

TEST_F(Destinations, PositionsWrapToSixteenBits) {
  SetLevel(1, 1, 0, 0.0f, 6, 32767, 0, 0);
  LevelCall c = Call(1, 3, 3, 9, 9, 9);
  c.FuncResult = 2.0f;  // 3 + 65534 wraps to 1
  ApplyModifierAndDestination(c);
  EXPECT_EQ(At(1, 3), (RGB{9, 9, 9}));
}

TEST_F(Destinations, ThePlotTypeIsTheLowByteOfV3) {
  SetLevel(1, 1, 0, 0.0f, 6, 2, 0, 256 + 11);  // "Copy"
  LevelCall c = Call(1, 3, 3, 9, 9, 9);
  c.FuncResult = 1.0f;
  ApplyModifierAndDestination(c);
  EXPECT_EQ(LitPixels(), (std::vector<std::pair<int, int>>{{3, 3}, {5, 3}}));
}

}  // namespace
}  // namespace vm
