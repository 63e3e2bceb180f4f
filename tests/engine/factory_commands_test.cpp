/*
 * Checks the commands that act on the factory list, then the rules for mouse gestures on a
 * factory's marker, by calling the engine functions directly on a module with a recording host.
 * The list commands find their target through the module's SelectedFactory, which a test sets by
 * hand or a left press sets. A gesture runs as press, move, release, and a MarkerGesture carries
 * the drag state and press point between these calls. Many tests first give a field a value the
 * command must overwrite, so that a call without effect fails.
 */
#include "engine/factory_commands.h"

#include <gtest/gtest.h>

#include <limits>

#include "state/module.h"
#include "support/recording_host.h"
#include "engine/run_commands.h"

namespace vm {
namespace {

// Members are constructed in declaration order, so host must stay above module, which takes it in
// its initializer.
struct FactoryCommands : ::testing::Test {
  FactoryCommands() {
    module.canvas.CreateImageBuffer(0, 100, 80);
    PositionDrawBox(module, 300, 200);
  }
  // The odd client height shows the rounding of the centre: 201 / 2 gives 100, and 300 / 2 gives
  // 150.
  TFactory& Add() { return AddFactory(module, 300, 201); }
  TFactorySettings& S(TFactory& f) { return f.rec().Settings; }

  test::RecordingHost host;
  Module module{host};
};

TEST_F(FactoryCommands, AddPlacesAResetFactoryAtTheClientCentreAndKeepsTheModuleRunning) {
  RunModule(module);
  TFactory& f = Add();
  EXPECT_EQ(f.Left, 150);
  EXPECT_EQ(f.Top, 100);
  EXPECT_TRUE(f.Visible);
  EXPECT_EQ(f.Caption, "000");  // the reset shows the name
  EXPECT_EQ(module.FactoryList.size(), 1u);
  EXPECT_EQ(module.Running, 1);
}

TEST_F(FactoryCommands, DuplicateCopiesTheSelectedRecordAndIsAddWithoutSelection) {
  TFactory& plain = DuplicateFactory(module, 300, 200);
  EXPECT_EQ(S(plain).NameEdit.str(), "000");
  S(plain).NameEdit.set("AB");
  S(plain).DrawMode = 7;
  S(plain).DrawCount = 55;
  module.SelectedFactory = &plain;
  // The list holds its factories through pointers, so plain stays valid when this call adds a
  // second one.
  TFactory& copy = DuplicateFactory(module, 300, 200);
  EXPECT_EQ(S(copy).NameEdit.str(), "AB");
  EXPECT_EQ(copy.Caption, "AB");
  EXPECT_EQ(+S(copy).DrawMode, 7);
  EXPECT_NE(&copy, &plain);
  EXPECT_EQ(module.FactoryList.size(), 2u);
}

TEST_F(FactoryCommands, DeleteStopsRemovesTheSelectedAndForgetsItsHistory) {
  TFactory& a = Add();
  TFactory& b = Add();
  RunModule(module);
  // History entries refer to factories by plain pointer. Entry 3 must lose its pointer and due
  // cycle with the deleted factory, while entry 4 shows that entries of other factories are kept.
  module.History.Entries[3].factory = &a;
  module.History.Entries[3].DueCycle = 9;
  module.History.Entries[4].factory = &b;
  module.SelectedFactory = &a;
  EXPECT_TRUE(DeleteSelectedFactory(module));
  EXPECT_EQ(module.Running, 0);
  ASSERT_EQ(module.FactoryList.size(), 1u);
  EXPECT_EQ(module.FactoryList[0].get(), &b);
  EXPECT_EQ(module.SelectedFactory, nullptr);
  EXPECT_EQ(module.History.Entries[3].factory, nullptr);
  EXPECT_EQ(module.History.Entries[3].DueCycle, 0);
  EXPECT_EQ(module.History.Entries[4].factory, &b);
}

TEST_F(FactoryCommands, DeleteWithoutSelectionStillStops) {
  Add();
  RunModule(module);
  // The result only tells whether a factory was removed; the run ends either way.
  EXPECT_FALSE(DeleteSelectedFactory(module));
  EXPECT_EQ(module.Running, 0);
  EXPECT_EQ(module.FactoryList.size(), 1u);
}

TEST_F(FactoryCommands, ShiftMovesTheSelectedOnePlaceAndStopsAtTheEnds) {
  // A braced list is evaluated from left to right, so f[0] to f[2] are in list order.
  TFactory* f[3] = {&Add(), &Add(), &Add()};
  auto order = [&] {
    std::vector<TFactory*> v;
    for (auto& p : module.FactoryList) v.push_back(p.get());
    return v;
  };
  module.SelectedFactory = f[0];
  EXPECT_FALSE(ShiftSelectedUp(module));
  EXPECT_EQ(order(), (std::vector<TFactory*>{f[0], f[1], f[2]}));
  EXPECT_TRUE(ShiftSelectedDown(module));
  EXPECT_EQ(order(), (std::vector<TFactory*>{f[1], f[0], f[2]}));
  module.SelectedFactory = f[2];
  EXPECT_FALSE(ShiftSelectedDown(module));
  // From f1, f0, f2 the last factory moves up one place, which gives f1, f2, f0.
  EXPECT_TRUE(ShiftSelectedUp(module));
  EXPECT_EQ(order(), (std::vector<TFactory*>{f[1], f[2], f[0]}));
  module.SelectedFactory = nullptr;
  EXPECT_FALSE(ShiftSelectedUp(module));
  EXPECT_FALSE(ShiftSelectedDown(module));
}

TEST_F(FactoryCommands, IgnoreInteractiveToggleFlipsOnlyTheSelected) {
  TFactory& a = Add();
  EXPECT_FALSE(ToggleIgnoreInteractive(module));
  module.SelectedFactory = &a;
  EXPECT_TRUE(ToggleIgnoreInteractive(module));
  EXPECT_EQ(+S(a).IgnoreInteractive, 1);
  ToggleIgnoreInteractive(module);
  EXPECT_EQ(+S(a).IgnoreInteractive, 0);
}

TEST_F(FactoryCommands, RandomizeLocationsDrawsLeftThenTopInListOrderAndShowsEveryMarker) {
  TFactory& a = Add();
  TFactory& b = Add();
  a.Visible = false;
  module.Rng.Seed(99);
  // A second generator with the same seed replays the expected draws. The order matters: the first
  // number, below the canvas width 100, is the left offset, and the second, below the height 80,
  // is the top offset.
  RandomGenerator expected;
  expected.Seed(99);
  RandomizeLocations(module);
  const int ax = expected.Random(100), ay = expected.Random(80);
  EXPECT_EQ(a.Left, module.DrawBoxLeft + ax);
  EXPECT_EQ(a.Top, module.DrawBoxTop + ay);
  EXPECT_TRUE(a.Visible);
  EXPECT_GE(b.Left, module.DrawBoxLeft);
  EXPECT_LT(b.Left, module.DrawBoxLeft + 100);
}

TEST_F(FactoryCommands, HideAndShowFactories) {
  TFactory& a = Add();
  SetFactoriesVisible(module, false);
  EXPECT_FALSE(a.Visible);
  SetFactoriesVisible(module, true);
  EXPECT_TRUE(a.Visible);
}

// ---- marker rules ----

struct MarkerRules : FactoryCommands {
  // The base class is constructed first, so Add can already use the module here. The position (40,
  // 30) is the start for the drag results below.
  MarkerRules() : f(Add()) { f.Left = 40, f.Top = 30; }
  TFactory& f;
  MarkerGesture g;
};

TEST_F(MarkerRules, LeftPressSelectsActivatesAndStartsADrag) {
  TFactory& other = Add();
  // Selecting the other marker first makes its caption red, so the press on f must also turn it
  // black again.
  MarkerPress(module, other, g, MouseButton::Left, false, 1, 1);
  S(f).IsActive = 0;
  MarkerGesture gf;
  MarkerPress(module, f, gf, MouseButton::Left, false, 5, 6);
  EXPECT_EQ(module.SelectedFactory, &f);
  EXPECT_EQ(f.FontColor, kCaptionRed);
  EXPECT_EQ(other.FontColor, kCaptionBlack);
  EXPECT_TRUE(gf.Dragging);
  EXPECT_EQ(gf.PressX, 5);
  EXPECT_EQ(gf.PressY, 6);
  EXPECT_EQ(+S(f).IsActive, 1);
  EXPECT_EQ(+S(f).PaintIndex, 32000);
  // A move adds the distance from the press point: 15 - 5 = 10 takes Left from 40 to 50, and 2 - 6
  // = -4 takes Top from 30 to 26.
  MarkerMove(f, gf, 15, 2);
  EXPECT_EQ(f.Left, 50);
  EXPECT_EQ(f.Top, 26);
}

TEST_F(MarkerRules, ADragFarOutsideStopsAtTheMarkersReachAndMovesOnFromThere) {
  // A recording may say the pointer went anywhere; repeated far moves once
  // overflowed the marker's position.
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  MarkerPress(module, f, g, MouseButton::Left, false, 5, 5);
  // The rows run in order on one drag, each starting where the last one stopped. The distance
  // beyond the reach is not remembered: after the stop at the left end, x = 15 is 10 past the
  // press point and moves the marker 10 back at once. A difference such as kMin - 5 does not fit
  // an int.
  const struct {
    int x, y, left, top;
  } moves[] = {
      {kMax, kMin, kMarkerReach, -kMarkerReach},
      {kMax, kMin, kMarkerReach, -kMarkerReach},
      {kMin, kMax, -kMarkerReach, kMarkerReach},
      {-5, 15, -kMarkerReach, kMarkerReach},
      {15, -5, -kMarkerReach + 10, kMarkerReach - 10},
  };
  for (const auto& mv : moves) {
    MarkerMove(f, g, mv.x, mv.y);
    EXPECT_EQ(f.Left, mv.left) << mv.x;
    EXPECT_EQ(f.Top, mv.top) << mv.y;
  }
}

TEST_F(MarkerRules, RightPressSelectsNothingButTheReleaseStillResets) {
  S(f).Active = 1;
  S(f).IsActive = 0;
  S(f).DrawCount = 77;
  MarkerPress(module, f, g, MouseButton::Right, false, 5, 5);
  EXPECT_EQ(module.SelectedFactory, nullptr);
  EXPECT_FALSE(g.Dragging);
  // Without a drag the move has no effect, so Left keeps its 40.
  MarkerMove(f, g, 20, 20);
  EXPECT_EQ(f.Left, 40);
  MarkerRelease(module, f, g, false);
  EXPECT_EQ(+S(f).IsActive, 1);
  EXPECT_EQ(+S(f).DrawCount, 1);  // reset
}

// Hiding depends on HideOnDrag alone, so a marker that cannot be dragged still disappears until
// the release.
TEST_F(MarkerRules, UndraggableStaysButHideOnDragHidesDuringThePress) {
  S(f).Dragable = 0;
  S(f).HideOnDrag = 1;
  MarkerPress(module, f, g, MouseButton::Left, false, 5, 5);
  EXPECT_FALSE(f.Visible);
  MarkerMove(f, g, 25, 25);
  EXPECT_EQ(f.Left, 40);
  EXPECT_EQ(f.Top, 30);
  MarkerRelease(module, f, g, false);
  EXPECT_TRUE(f.Visible);
  EXPECT_FALSE(g.Dragging);
}

// One row of the click table: the settings, the Ctrl key, the state just before the release, and
// the state wanted after it.
struct ClickCase {
  const char* name;
  std::uint8_t toggle, paintLink, push, activeOnDown;
  bool ctrl;
  std::uint8_t isActiveBefore, paintLinkBefore;
  std::uint8_t wantActive, wantPaintLink;
  bool wantReset;
};

// The push button row fixes the order of the release: the reset first puts IsActive to 0, then the
// push sets it to 1. The other way round it would end at 0.
TEST_F(MarkerRules, ReleaseAppliesExactlyOneClickBehaviourThenPushButton) {
  const ClickCase cases[] = {
      {"toggle on", 1, 0, 0, 0, false, 1, 0, 0, 0, false},
      {"toggle off->on", 1, 0, 0, 0, false, 0, 0, 1, 0, false},
      {"toggle beats paint link", 1, 1, 0, 0, false, 0, 0, 1, 0, false},
      {"paint link on", 0, 1, 0, 0, false, 0, 0, 1, 1, false},
      {"paint link off", 0, 1, 0, 0, false, 1, 1, 0, 0, false},
      {"push button", 0, 0, 1, 0, false, 0, 0, 1, 0, true},
      {"ctrl skips toggle and resets", 1, 0, 0, 0, true, 0, 0, 0, 0, true},
      {"ctrl skips paint link", 0, 1, 0, 0, true, 0, 0, 0, 0, true},
      {"ctrl skips push and activation", 0, 0, 1, 1, true, 0, 0, 0, 0, true},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    TFactory& x = Add();
    TFactorySettings& s = S(x);
    s.Active = 0;  // a reset leaves IsActive at Active = 0
    s.ToggleActiveOnClick = c.toggle;
    s.PaintLinkOnClick = c.paintLink;
    s.PushButtonOnClick = c.push;
    s.ActiveOnLButtonDown = c.activeOnDown;
    MarkerGesture gx;
    MarkerPress(module, x, gx, MouseButton::Left, c.ctrl, 1, 1);
    // Set after the press, because the press itself may activate the factory. DrawCount 99 makes a
    // reset to 1 visible.
    s.IsActive = c.isActiveBefore;
    s.PaintLinkOn = c.paintLinkBefore;
    s.DrawCount = 99;
    MarkerRelease(module, x, gx, c.ctrl);
    EXPECT_EQ(+s.IsActive, c.wantActive);
    EXPECT_EQ(+s.PaintLinkOn, c.wantPaintLink);
    EXPECT_EQ(s.DrawCount == 1, c.wantReset);
  }
}

TEST_F(MarkerRules, CtrlPressDoesNotActivate) {
  S(f).Active = 0;
  S(f).IsActive = 0;
  MarkerPress(module, f, g, MouseButton::Left, true, 1, 1);
  EXPECT_EQ(+S(f).IsActive, 0);
  EXPECT_EQ(module.SelectedFactory, &f);  // still selected and dragged
  EXPECT_TRUE(g.Dragging);
}

TEST_F(MarkerRules, AfterTheSettingsCloseTheNextPressIsIgnoredOnce) {
  RunModule(module);
  // Opening the settings stops the run. Closing them ends a drag still in progress and makes the
  // module swallow one press; the second press selects as usual.
  MarkerSettingsOpening(module);
  EXPECT_EQ(module.Running, 0);
  g.Dragging = true;
  MarkerSettingsClosed(module, f, g);
  EXPECT_FALSE(g.Dragging);
  MarkerPress(module, f, g, MouseButton::Left, false, 3, 3);
  EXPECT_EQ(module.SelectedFactory, nullptr);
  EXPECT_FALSE(g.Dragging);
  MarkerPress(module, f, g, MouseButton::Left, false, 3, 3);
  EXPECT_EQ(module.SelectedFactory, &f);
}

}  // namespace
}  // namespace vm
