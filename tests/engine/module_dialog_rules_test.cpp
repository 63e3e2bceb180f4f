/*
 * Checks what happens when the module dialogs are confirmed or cancelled: settings, credits and a
 * new canvas size, and the reading of numbers typed into a spin field. Settings and credits follow
 * one path: a Begin call hands out a copy, the test edits it, and the Finish call writes it back
 * only if it is accepted. Some effects come with cancelling too, so both outcomes are tested.
 */
#include "engine/module_dialog_rules.h"

#include <gtest/gtest.h>

#include "state/module.h"
#include "engine/spin_edit_rules.h"
#include "support/recording_host.h"
#include "engine/run_commands.h"

namespace vm {
namespace {

// Adds a count to the recording host, which shows that the interactive controls are told of a
// change once and not several times.
struct CountingHost : test::RecordingHost {
  void InteractiveChanged() override { ++interactiveChanges; }
  int interactiveChanges = 0;
};

struct DialogRules : ::testing::Test {
  DialogRules() {
    module.canvas.CreateImageBuffer(0, 50, 40);
    // Rate and countdown start out different, 4 and 2, so that a restarted countdown can be told
    // from one left alone.
    module.Header.ScreenUpdateRate = 4;
    module.Header.ScreenUpdateCountdown = 2;
  }
  CountingHost host;
  Module module{host};
};

TEST_F(DialogRules, ConfirmedSettingsReplaceHeaderAndTrailer) {
  ModuleSettingsCopy copy = BeginModuleSettings(module);
  copy.header.ScreenUpdateRate = 7;
  copy.trailer.InteractDesc2[3].set("Speed");
  FinishModuleSettings(module, copy, true);
  EXPECT_EQ(+module.Header.ScreenUpdateRate, 7);
  EXPECT_EQ(module.Trailer.InteractDesc2[3].str(), "Speed");
  // The countdown restarts from the rate just confirmed, 7, so the copy has to be written back
  // before that.
  EXPECT_EQ(+module.Header.ScreenUpdateCountdown, 7);
  EXPECT_EQ(host.interactiveChanges, 1);
}

TEST_F(DialogRules, CancelledSettingsChangeNothingButStillRestartTheCountdown) {
  ModuleSettingsCopy copy = BeginModuleSettings(module);
  copy.header.ScreenUpdateRate = 9;
  copy.header.AutoRun = 1;
  FinishModuleSettings(module, copy, false);
  EXPECT_EQ(+module.Header.ScreenUpdateRate, 4);
  EXPECT_EQ(+module.Header.AutoRun, 0);
  // The countdown returns from 2 to 4, the old rate, because the 9 in the dropped copy does not
  // count.
  EXPECT_EQ(+module.Header.ScreenUpdateCountdown, 4);
  EXPECT_EQ(host.interactiveChanges, 1);
}

TEST_F(DialogRules, CreditsReachTheModuleOnlyWhenConfirmedAndWritable) {
  struct Case {
    bool confirmed, readOnly;
    const char* want;
  } cases[] = {{true, false, "New"}, {false, false, "Old"}, {true, true, "Old"}, {false, true, "Old"}};
  for (const Case& c : cases) {
    // The title is set back for each case, as the first one leaves "New" behind and the others
    // would then prove nothing.
    module.Header.ModTitle.set("Old");
    TModuleHeader copy = BeginModuleCredits(module);
    copy.ModTitle.set("New");
    FinishModuleCredits(module, copy, c.confirmed, c.readOnly);
    EXPECT_EQ(module.Header.ModTitle.str(), c.want) << c.confirmed << c.readOnly;
  }
}

// Text that is not wholly a number gives the lower limit, so "12x" becomes 10 and not 12. Spaces
// around it and a leading plus are accepted, and a number too long for an int ends at the upper
// limit.
TEST(SpinEdit, TypedTextIsBroughtIntoRange) {
  struct Case {
    const char* text;
    int want;
  } cases[] = {{"500", 500}, {" 20 ", 20}, {"5", 10},   {"2000", 1024}, {"-7", 10},
               {"abc", 10},  {"", 10},     {"12x", 10}, {"+30", 30},    {"99999999999999999999", 1024}};
  for (const Case& c : cases) EXPECT_EQ(ReadSpinText(SpinLimits{10, 1024}, c.text), c.want) << c.text;
}

TEST_F(DialogRules, NewSizeStopsAndMakesABlackCanvasOnlyWhenConfirmed) {
  RunModule(module);
  module.canvas.WritePixel(0, 1, 1, 9, 9, 9);
  // Opening the dialog already stops the module, and cancelling does not start it again.
  BeginNewSize(module);
  EXPECT_EQ(module.Running, 0);
  FinishNewSize(module, false, 200, 100, 300, 300);
  EXPECT_EQ(module.canvas.CanvasWidth, 50);
  EXPECT_EQ(module.canvas.ReadPixel(0, 1, 1), (RGB{9, 9, 9}));
  FinishNewSize(module, true, 200, 100, 300, 300);
  EXPECT_EQ(module.canvas.CanvasWidth, 200);
  EXPECT_EQ(module.canvas.CanvasHeight, 100);
  EXPECT_EQ(module.canvas.ReadPixel(0, 1, 1), (RGB{0, 0, 0}));
  // The new canvas is centred in the 300 x 300 area: (300 - 200) / 2 = 50 and (300 - 100) / 2 =
  // 100. The box is 200 - 1 = 199 wide.
  EXPECT_EQ(module.DrawBoxLeft, 50);
  EXPECT_EQ(module.DrawBoxTop, 100);
  EXPECT_EQ(module.DrawBoxWidth, 199);
}

}  // namespace
}  // namespace vm
