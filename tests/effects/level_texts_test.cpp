/*
 * Pins which modifiers and destinations have parameter captions, and the exact wording of a few
 * entries.
 */
#include "effects/level_texts.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

TEST(LevelTexts, ModifierAmountIsUsedExceptByTheFixedModifiers) {
  for (int k = 0; k < kModifierKinds; ++k) {
    const bool fixed = k <= 3 || k == 10;
    EXPECT_EQ(kModifierAmountCaptions[k].empty(), fixed) << "modifier " << k;
    EXPECT_FALSE(kModifierHints[k].empty());
  }
  EXPECT_EQ(kModifierNames[10], "Use Previous Result");
}

TEST(LevelTexts, DestinationCaptions) {
  EXPECT_EQ(kDestinationNames[30], "Goto");
  EXPECT_EQ(kDestinationCaptions[1][3], "Alpha value (1 - 255)");
  // The closing underscore belongs to the stored text, which is compared character for character.
  EXPECT_EQ(kDestinationCaptions[4][0], "Red value (1 - 255_");
  EXPECT_EQ(kDestinationCaptions[7][3], "");
  EXPECT_EQ(kDestinationCaptions[30][3], "Max. recurse count (1 - 10000)");
  for (int k : {0, 31, 32})
    for (std::string_view caption : kDestinationCaptions[k]) EXPECT_TRUE(caption.empty()) << "destination " << k;
  // Only the 12-character prefix is fixed; a shorter caption fails the comparison, since substr
  // just returns less.
  for (int k : {2, 6, 10, 14, 18, 22, 26}) EXPECT_EQ(kDestinationCaptions[k][2].substr(0, 12), "Plot Type@0=");
}

}  // namespace
}  // namespace vm
