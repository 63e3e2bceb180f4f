// The hint tables the draw settings dialog shows, against the parameters each
// draw type and effect uses.
#include <gtest/gtest.h>

#include "draw/draw_type_texts.h"
#include "effects/effect_texts.h"
#include "engine/factory_dialog_rules.h"

namespace vm {
namespace {

// Compares each hint with the usage flag in both directions, so a parameter that a draw type
// starts or stops using needs its hint added or removed as well. Mode 0 is not checked.
TEST(DialogTexts, EveryUsedDrawParameterHasAHintAndNoOtherDoes) {
  for (int mode = 1; mode < kDrawTypes; ++mode) {
    EXPECT_FALSE(kDrawTypeTexts[mode].Description.empty()) << mode;
    const std::array<bool, 6> used = DrawTypeParamsUsed(mode);
    for (int p = 0; p < 6; ++p) EXPECT_EQ(!kDrawTypeTexts[mode].ParamHints[p].empty(), used[p]) << mode << " " << p;
  }
}

// Samples of the exact wording, including the odd range "(1 - 1)" and the "@" marks inside a
// caption. An unused parameter leaves an empty caption in its place, so the later captions of
// effect 14 keep their index.
TEST(DialogTexts, TextsAreKeptByteForByte) {
  EXPECT_EQ(kDrawTypeTexts[2].ParamHints[0], "Line width (1 - 20)");
  EXPECT_EQ(kDrawTypeTexts[9].ParamHints[0], "Line width (1 - 1)");
  EXPECT_EQ(kDrawTypeTexts[38].ParamHints[5], "Message to display");
  EXPECT_EQ(kDrawTypeTexts[1].Description, "Draws 1 pixel at the location of control point 1.");
  EXPECT_EQ(kEffectTexts[2].Hint, "Allows defining a simple function value.");
  EXPECT_EQ(kEffectTexts[2].Captions[0], "Value (-1000 to 1000)");
  EXPECT_EQ(kEffectTexts[14].Captions[2], "Axis to affect@0=X@1=Y@2=both");
  EXPECT_TRUE(kEffectTexts[14].Captions[1].empty());
  EXPECT_TRUE(kEffectTexts[61].Hint.empty());
}

}  // namespace
}  // namespace vm
