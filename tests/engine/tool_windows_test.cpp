/*
 * Checks three helpers for tool windows: the lookup of the sixteen interactive descriptions, the
 * placing of a window beside the main one, and the search for the interactive bars that parameters
 * are tied to. The placement cases are plain rectangle arithmetic; the other tests fill a fresh
 * module by hand and query it without running a cycle.
 */
#include "engine/tool_windows.h"

#include <gtest/gtest.h>

#include "engine/factory_commands.h"
#include "engine/value_controls.h"
#include "state/module.h"
#include "support/recording_host.h"

namespace vm {
namespace {

TEST(ToolWindows, DescriptionsComeFromHeaderThenTrailer) {
  test::RecordingHost host;
  Module m(host);
  m.Header.InteractDesc[0].set("First");
  // Index 15 lands on trailer entry 7 because the header holds the first eight descriptions: 15 -
  // 8 = 7.
  m.Trailer.InteractDesc2[7].set("Sixteenth");
  EXPECT_EQ(InteractiveDescription(m, 0), "First");
  EXPECT_EQ(InteractiveDescription(m, 15), "Sixteenth");
  EXPECT_EQ(InteractiveDescription(m, 16), "");
  EXPECT_EQ(InteractiveDescription(m, -1), "");
}

// A 1000 x 800 screen; the tool window is 200 x 100.
TEST(ToolWindows, OpenBesideTheMainWindowWhereTheScreenHasRoom) {
  // Rectangles are left, top, width, height. In the first case left is 300 - 200 = 100 and top is
  // 100 + 300 - 100 = 300.
  const WindowRect screen{0, 0, 1000, 800};
  struct Case {
    const char* what;
    WindowRect main;
    Side side;
    bool alignBottom;
    int left, top;
  } cases[] = {
      {"left, bottoms lined up", {300, 100, 400, 300}, Side::Left, true, 100, 300},
      {"right, tops lined up", {300, 100, 400, 300}, Side::Right, false, 700, 100},
      {"no room left: right", {100, 100, 400, 300}, Side::Left, true, 500, 300},
      {"no room right: left", {500, 100, 400, 300}, Side::Right, false, 300, 100},
      {"no room beside: below", {100, 100, 800, 300}, Side::Right, false, 700, 400},
      {"no room anywhere: over the edge", {0, 0, 1000, 800}, Side::Left, true, 0, 700},
      {"kept on the screen", {300, -50, 400, 100}, Side::Left, false, 100, 0},
  };
  for (const Case& c : cases) {
    const WindowPlace at = PlaceBeside(c.main, 200, 100, screen, c.side, c.alignBottom);
    EXPECT_EQ(at.left, c.left) << c.what;
    EXPECT_EQ(at.top, c.top) << c.what;
  }
}

// "Interactive 1" is value type 5, "Interactive 9" type 35.
TEST(ToolWindows, TheBarsAModuleReadsAreThoseItsRunningParametersAreTiedTo) {
  test::RecordingHost host;
  Module m(host);
  EXPECT_TRUE(InteractiveBarsRead(m).none());
  AddFactory(m, 100, 100);
  AddFactory(m, 100, 100);
  TFactoryRecord& a = m.FactoryList[0]->rec();
  TFactoryRecord& b = m.FactoryList[1]->rec();
  auto tie = [](TValueParam& p, int type) {
    TValueControl c = p.control;
    c.ValueChangeType = static_cast<std::uint8_t>(type);
    p.control = c;
  };
  tie(a.Settings.DrawStrength2, 5);
  tie(b.Point[1].LocY, 42);
  tie(b.Colors.Life, 36);
  // The types for bars 9 to 16 are 35 to 42, so they do not carry on from the first run.
  tie(b.Settings.LifeOn, 13);  // "Interactive 9" is not type 13
  // An effect level that is off reads nothing.
  b.Settings.Effect1Type[2] = 0;
  TValueControl off = b.Settings.Effect1Percent1.control[2];
  off.ValueChangeType = 7;
  b.Settings.Effect1Percent1.control[2] = off;
  const auto bars = InteractiveBarsRead(m);
  // The bitset prints its highest bit first, so the leftmost digit is bar 16.
  EXPECT_EQ(bars.to_string(), "1000001000000001");  // bars 16, 10 and 1
  EXPECT_EQ(InteractiveBarsRead(a).to_string(), "0000000000000001");
  // Nothing in the records changes.
  EXPECT_EQ(int{a.Settings.DrawStrength2.control.ValueChangeType}, 5);
}

}  // namespace
}  // namespace vm
