#include "draw/highlight_ramp.h"

#include <gtest/gtest.h>

namespace vm::test {
namespace {

struct BlendCase {
  int r, steps, step, mode, highlightRed, expected;
};

class BlendToHighlightTest : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BlendToHighlightTest, RampsTheRedChannel) {
  const BlendCase c = GetParam();
  const Rgb16 out = BlendToHighlight(c.r, 0, 0, static_cast<Colour>(c.highlightRed), c.steps, c.step, c.mode);
  EXPECT_EQ(out.r, c.expected);
  EXPECT_EQ(out.g, 0);
}

INSTANTIATE_TEST_SUITE_P(Ramps, BlendToHighlightTest,
                         ::testing::Values(BlendCase{0, 10, 0, 0, 100, 0},     // step 0 is the round colour
                                           BlendCase{0, 10, 10, 0, 100, 100},  // step = steps is the highlight
                                           BlendCase{0, 3, 3, 0, 10, 9},  // f = 10/3 as a float: 3 * f is just below 10
                                           BlendCase{10, 3, 1, 0, 0, 7},  // truncation toward zero
                                           BlendCase{0, 0, 1, 0, 50, 50},   // steps 0 is taken as 1
                                           BlendCase{0, 4, 1, 2, 100, 75},  // mode 2 comes back from the highlight
                                           // mode 1, steps 10: 0..5 climb over 5 steps, 6..10 fall back over 5
                                           BlendCase{0, 10, 1, 1, 100, 20}, BlendCase{0, 10, 5, 1, 100, 100},
                                           BlendCase{0, 10, 6, 1, 100, 100}, BlendCase{0, 10, 10, 1, 100, 20}));

TEST(BlendToHighlight, ReadsTheHighlightChannelsFromItsBytes) {
  const Rgb16 out = BlendToHighlight(0, 0, 0, 0x00C08040, 1, 1, 0);
  EXPECT_EQ(out.r, 0x40);
  EXPECT_EQ(out.g, 0x80);
  EXPECT_EQ(out.b, 0xC0);
}

}  // namespace
}  // namespace vm::test
