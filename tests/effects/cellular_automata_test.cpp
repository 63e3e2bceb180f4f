/*
 * Paints neighbour cells on a small canvas and checks what three cellular automaton effects make
 * of the pixel among them. Tests store the parameters with SetLevel and mostly call RunEffect,
 * which runs level 1 alone and returns the changed call; Plot is used where the blended canvas
 * matters. Cell states come from the canvas, not from the working colour. UseCanvas clears the
 * draw context along with the canvas, so SetLevel has to follow it.
 */
#include "effects/cell_rules.h"
#include "effects/effect_fixture.h"
#include "effects/numeric_helpers.h"
#include "model/errors.h"

namespace vm::test {
namespace {

constexpr int k3Base = 46, k8Base = 47, kFunc = 48;
constexpr RGB kWhite{255, 255, 255}, kBlack{0, 0, 0};

class Cells : public EffectFixture {
 protected:
  // White at the first `count` neighbours of (x, y) in eight-neighbour order.
  void WhiteNeighbours(int x, int y, int count) {
    // Row by row from the upper left with the centre skipped, so a count of 3 lights just the row
    // above and 8 surrounds the cell.
    static constexpr int kOffsets[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (int j = 0; j < count; ++j) Put(x + kOffsets[j][0], y + kOffsets[j][1], kWhite);
  }
  RGB Colour(const LevelCall& c) {
    return {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g), static_cast<std::uint8_t>(c.b)};
  }
};

TEST_F(Cells, EightBaseBirthNeedsExactlyTheAdjacentNumber) {
  SetLevel(1, k8Base, {.P1 = 0, .P2 = 0, .P3 = 0, .P4 = 127, .P5 = 3});
  WhiteNeighbours(10, 10, 3);
  EXPECT_EQ(Colour(RunEffect(10, 10, {9, 9, 9})), kWhite);  // black with three white neighbours is born
  UseCanvas(40, 40);
  SetLevel(1, k8Base, {.P1 = 0, .P2 = 0, .P3 = 0, .P4 = 127, .P5 = 3});
  WhiteNeighbours(10, 10, 4);
  EXPECT_EQ(Colour(RunEffect(10, 10)), kBlack);  // four: stays dead
}

TEST_F(Cells, EightBaseLiveCellKeepsOrDiesByItsChanges) {
  // P2 is what a live cell gains with neither 2 nor 3 live neighbours: 0 keeps it at 255, -255
  // takes it to 0. With 2 or 3 it gains P1, here 0, and stays white in both runs.
  for (int count = 0; count <= 8; ++count) {
    UseCanvas(40, 40);
    Put(10, 10, kWhite);
    WhiteNeighbours(10, 10, count);
    SetLevel(1, k8Base, {.P1 = 0, .P2 = 0, .P3 = 0, .P4 = 127, .P5 = 3});
    EXPECT_EQ(Colour(RunEffect(10, 10)), kWhite) << count;
    SetLevel(1, k8Base, {.P1 = 0, .P2 = -255, .P3 = 0, .P4 = 127, .P5 = 3});
    EXPECT_EQ(Colour(RunEffect(10, 10)), count == 2 || count == 3 ? kWhite : kBlack) << count;
  }
}

TEST_F(Cells, EightBaseWorksPerChannelAndClampsAlpha) {
  // Blue has the same canvas values as green. The working colour does not enter the sums: red is
  // 200 + 10 from the canvas, green is 255 - 5 from its neighbours.
  Put(10, 10, {200, 0, 0});  // red alive, green and blue dead
  WhiteNeighbours(10, 10, 3);
  SetLevel(1, k8Base, {.P1 = 10, .P2 = 0, .P3 = -5, .P4 = 127, .P5 = 3});
  const LevelCall c = RunEffect(10, 10, {255, 255, 255}, 400);
  EXPECT_EQ(c.r, 210);  // alive with 3: + P1
  EXPECT_EQ(c.g, 250);  // born: largest neighbour + P3
  EXPECT_EQ(c.alpha, 255);
}

struct ThreeBaseCase {
  // Becomes the test name suffix, so it must be unique in the suite and hold only letters, digits
  // or underscores.
  const char* name;
  RGB a, b, c;  // the cells above: upper left, above, upper right
  std::int16_t direction;
  int expectedRed;
};

class ThreeBase : public Cells, public ::testing::WithParamInterface<ThreeBaseCase> {};

TEST_P(ThreeBase, FollowsTheOneDimensionalRule) {
  const ThreeBaseCase& t = GetParam();
  Put(9, 9, t.a);
  Put(10, 9, t.b);
  Put(11, 9, t.c);
  // With P4 at 100, reds of 200 and 220 are alive and 50 is dead. One live cell gives its red - 3;
  // the pair of 200 and 220 gives 200 + 7.
  SetLevel(1, k3Base, {.P1 = t.direction, .P2 = 7, .P3 = -3, .P4 = 100});  // birth +7, life -3
  EXPECT_EQ(RunEffect(10, 10).r, t.expectedRed);
}

constexpr RGB kLive{200, 0, 0}, kDead{50, 0, 0};
INSTANTIATE_TEST_SUITE_P(Rules, ThreeBase,
                         ::testing::Values(ThreeBaseCase{"AllDead", kDead, kDead, kDead, 0, 0},
                                           ThreeBaseCase{"AllAlive", kLive, kLive, kLive, 0, 0},
                                           ThreeBaseCase{"AliveWithOne", kLive, kLive, kDead, 0, 0},
                                           ThreeBaseCase{"AliveAlone", kLive, kDead, kDead, 0, 197},
                                           ThreeBaseCase{"BornOfTwo", kDead, kLive, RGB{220, 0, 0}, 0, 207},
                                           ThreeBaseCase{"CarriedFromB", kDead, kLive, kDead, 0, 197},
                                           ThreeBaseCase{"CarriedFromC", kDead, kDead, RGB{220, 0, 0}, 0, 217},
                                           // Directions outside 0..7 sample as direction 0 (top).
                                           ThreeBaseCase{"UnknownDirectionIsTop", kLive, kDead, kDead, 9, 197},
                                           ThreeBaseCase{"NegativeDirectionIsTop", kLive, kDead, kDead, -1, 197},
                                           // Direction 2 samples below the pixel, where all is black.
                                           ThreeBaseCase{"BottomSeesNothingAbove", kLive, kDead, kDead, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Cells, FuncWithEmptyRulesReplacesThePixelWithBlackCarryingTheCount) {
  Fill(kWhite);  // every cell alive: 8 neighbours + 9 for the prime cell = rule 17
  SetLevel(1, kFunc, {.P4 = 127, .P5 = 127}, "");
  Plot(10, 10, {1, 2, 3});
  // Plot runs the whole pipeline, so the result is read from the canvas. 17 / 255 is the opacity
  // of black over white, and BlendColor supplies the rounding.
  const Rgb16 blended = BlendColor(0, 0, 0, 17 / 255.0, 255, 255, 255);
  EXPECT_EQ(At(10, 10), (RGB{static_cast<std::uint8_t>(blended.r), static_cast<std::uint8_t>(blended.g),
                             static_cast<std::uint8_t>(blended.b)}));
}

TEST_F(Cells, FuncCycleFrequencyStepsWithTheDrawCount) {
  SetLevel(1, kFunc, {.P1 = 4, .P4 = 127, .P5 = 127}, "1");  // dead cell with no neighbours: rule 0 = 1
  // A rule value of 1 picks P1 as the period, giving (count mod 4) / 4: count 3 gives 0.75, count
  // 4 starts over at 0. Quarters are exact in a float, so equality works.
  const float expected[] = {0.0f, 0.25f, 0.5f, 0.75f, 0.0f};
  for (int count = 0; count < 5; ++count) {
    factory->rec().Settings.DrawCount = count;
    const LevelCall c = RunEffect(10, 10);
    EXPECT_EQ(c.FuncResult, expected[count]) << count;
    EXPECT_FALSE(c.Consumed);
  }
}

TEST_F(Cells, FuncFrequencyZeroOrOneIsTheValueItselfAndIgnoreLeavesZero) {
  // The number of live neighbours of this dead cell selects the rule, and a rule value of 1 or 2
  // selects P1 or P2. DrawCount 7 shows that frequency 1 takes no remainder, as 7 mod 1 would give
  // 0.
  SetLevel(1, kFunc, {.P1 = 1, .P2 = 0, .P4 = 127, .P5 = 127}, "1 -1 2");
  factory->rec().Settings.DrawCount = 7;
  EXPECT_EQ(RunEffect(10, 10).FuncResult, 1.0f);  // no live neighbour: rule 0
  Put(9, 9, kWhite);
  EXPECT_EQ(RunEffect(10, 10).FuncResult, 0.0f);  // one: rule 1 ignores
  Put(10, 9, kWhite);
  EXPECT_EQ(RunEffect(10, 10).FuncResult, 0.0f);  // two: rule 2, frequency 0
}

TEST_F(Cells, FuncNegativeFrequencyKeepsTheSignOfTheCount) {
  SetLevel(1, kFunc, {.P3 = -4, .P4 = 127, .P5 = 127}, "3");
  factory->rec().Settings.DrawCount = 6;
  EXPECT_EQ(RunEffect(10, 10).FuncResult, -0.5f);  // (6 mod -4) / -4
}

TEST_F(Cells, FuncReadsItsRulesOncePerRound) {
  SetLevel(1, kFunc, {.P1 = 1, .P4 = 127, .P5 = 127}, "1");
  EXPECT_EQ(RunEffect(10, 10).FuncResult, 1.0f);
  // Changes only the text. CellRulesParsed guards the parsed table and SetLevel does not clear it,
  // so new rules after a run need the flag reset.
  factory->rec().Settings.Effect1Percent6[0].set("-1");
  EXPECT_EQ(RunEffect(10, 10).FuncResult, 1.0f);  // same round: the old table
  ctx().CellRulesParsed = 0;                      // next round
  EXPECT_EQ(RunEffect(10, 10).FuncResult, 0.0f);
}

TEST_F(Cells, FuncWithABadTokenRaisesTheConversionError) {
  SetLevel(1, kFunc, {}, "1 x2");
  try {
    RunEffect(10, 10);
    FAIL() << "no error";
  } catch (const FactoryError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Conversion);
    EXPECT_STREQ(e.what(), "'x2' is not a valid integer value");
  }
}

TEST(CellRules, MissingNumbersAreZeroAndOnlyTheFirstHundredCharactersCount) {
  const CellRuleTable t = ParseCellRules("5 -1");
  EXPECT_EQ(t.rule[0], 5);
  EXPECT_EQ(t.rule[1], -1);
  EXPECT_EQ(t.rule[2], 0);
  // 98 spaces leave room for two of the four digits within 100 characters; the spaces are skipped,
  // so the token is still rule 0.
  const CellRuleTable cut = ParseCellRules(std::string(98, ' ') + "1234");  // the token is cut to "12"
  EXPECT_EQ(cut.rule[0], 12);
  EXPECT_EQ(cut.rule[1], 0);
}

}  // namespace
}  // namespace vm::test
