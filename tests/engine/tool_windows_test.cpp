/*
 * Checks the description lookup and the placement of the tool windows.
 */
#include "engine/tool_windows.h"

#include <gtest/gtest.h>

#include "state/module.h"
#include "support/recording_host.h"

namespace vm {
namespace {

TEST(ToolWindows, DescriptionsComeFromHeaderThenTrailer) {
  test::RecordingHost host;
  Module m(host);
  m.Header.InteractDesc[0].set("First");
  m.Trailer.InteractDesc2[7].set("Sixteenth");
  EXPECT_EQ(InteractiveDescription(m, 0), "First");
  // Index 15 is entry 15 - 8 = 7 of the trailer.
  EXPECT_EQ(InteractiveDescription(m, 15), "Sixteenth");
  EXPECT_EQ(InteractiveDescription(m, 16), "");
  EXPECT_EQ(InteractiveDescription(m, -1), "");
}

TEST(ToolWindows, PlacedAtTheMainWindowsBottomCorners) {
  // The top is 50 + 400 - 146 = 304, which lines up the bottom edges.
  const WindowPlace i = InteractivePlacement(100, 50, 400, 146);
  EXPECT_EQ(i.left, 100);
  EXPECT_EQ(i.top, 304);
  const WindowPlace c = MasterColorsPlacement(100, 50, 540, 400, 197, 38);
  // Right edges meet too: 100 + 540 - 197 = 443.
  EXPECT_EQ(c.left, 443);
  EXPECT_EQ(c.top, 412);
}

}  // namespace
}  // namespace vm
