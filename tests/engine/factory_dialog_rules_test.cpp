/*
 * Exercises the logic behind the factory dialogs without a window: which parameters a draw type or
 * path enables, how one effect level travels from the settings block into a form and back, and how
 * edits on a working copy are kept or dropped. The block changes only when a form is stored or a
 * working copy is confirmed, so the tests read it again afterwards. The last group covers effect
 * levels that would show nothing: a range is read from each parameter's hint text, and an offered
 * level must fit those ranges.
 */
#include "engine/factory_dialog_rules.h"

#include <gtest/gtest.h>

#include "effects/effect_texts.h"
#include "engine/value_control_dialog_rules.h"
#include "engine/value_controls.h"
#include "engine_fixture.h"

namespace vm {
namespace {

using test::Control;
using Fixture = test::EngineFixture;

TEST(DrawSettingsRules, EachDrawTypeEnablesTheParametersItUses) {
  using P = std::array<bool, 6>;
  // One flag per parameter. Elements missing from an initialiser become false, so {true} enables
  // parameter 1 alone and {true, true} the first two.
  constexpr P none{}, first{true}, all{true, true, true, true, true, true};
  // The modes chosen include both sides of each change, such as 27 (first only), 28 (none) and 29
  // (all), and end with 255, far beyond the others, which must still answer with no parameters.
  struct Case {
    int mode;
    P want;
  } cases[] = {{0, none},
               {1, none},
               {2, first},
               {27, first},
               {28, none},
               {29, all},
               {30, first},
               {31, first},
               {32, all},
               {33, {true, true}},
               {34, {true, true, true, false, false, true}},
               {35, {true, true, true}},
               {36, {true, true, true, false, false, true}},
               {37, none},
               {38, {false, false, false, false, false, true}},
               {39, {true, true, true, true}},
               {40, {true, true, true}},
               {41, none},
               {255, none}};
  // The streamed mode tells which row failed, since the loop goes on after a mismatch.
  for (const Case& c : cases) EXPECT_EQ(DrawTypeParamsUsed(c.mode), c.want) << c.mode;
}

// Levels are counted from 0 here, so index 2 is the tab "Level 3". Storing it must leave the other
// levels as they were, which the empty description of level 0 confirms.
TEST(DrawSettingsRules, LevelEditsSurviveATabChange) {
  TFactorySettings s{};
  EffectLevelForm shown = LoadEffectLevel(s, 2);
  shown.Desc = "third";
  shown.Type = 5;
  // The last elements of both arrays are used, Percent[4] of five and ObjectVal[3] of four, so a
  // copy loop that stops one short is noticed. The negative value checks that the sign survives.
  shown.Percent[4] = -9;
  shown.ObjectVal[3] = 44;
  StoreEffectLevel(shown, s, 2);  // leaving "Level 3"
  EXPECT_EQ(LoadEffectLevel(s, 0).Desc, "");
  const EffectLevelForm back = LoadEffectLevel(s, 2);
  EXPECT_EQ(back.Desc, "third");
  EXPECT_EQ(back.Type, 5);
  EXPECT_EQ(back.Percent[4], -9);
  EXPECT_EQ(back.ObjectVal[3], 44);
}

// Level 3 gets a distinct value in each field and level 2 only a few, so a field left out of the
// exchange shows up as a wrong value on one side or the other.
TEST(DrawSettingsRules, ShiftUpExchangesEveryFieldOfTwoLevels) {
  TFactorySettings s{};
  s.Effect1Desc[3].set("four");
  s.Effect1Type[3] = 7;
  s.Effect1Percent3.value[3] = 33;
  // The arguments are the change type followed by its parameters: here type 1 with Parm3 = 5, the
  // two values read back after the swap.
  s.Effect1Percent3.control[3] = Control(1, 0, 10, 5);
  s.Effect1Percent6[3].set("text");
  s.Effect1FuncResultModType[3] = 4;
  s.Effect1FuncResultModVal.value[3] = 12;
  s.Effect1FuncResultModVal.control[3] = Control(13, 1, 2);
  s.Effect1ObjectType[3] = 9;
  s.Effect1ObjectVal4.value[3] = 99;
  s.Effect1Desc[2].set("three");
  s.Effect1Type[2] = 2;
  s.Effect1ObjectVal4.value[2] = 1;
  SwapEffectLevels(s, 2, 3);
  EXPECT_EQ(s.Effect1Desc[2].str(), "four");
  // The unary plus makes a temporary from the field. EXPECT_EQ takes its arguments by reference
  // and so binds to that copy instead of the field, and a byte is printed as a number.
  EXPECT_EQ(+s.Effect1Type[2], 7);
  EXPECT_EQ(+s.Effect1Percent3.value[2], 33);
  EXPECT_EQ(+s.Effect1Percent3.control[2].ValueChangeType, 1);
  EXPECT_EQ(+s.Effect1Percent3.control[2].Parm3, 5);
  EXPECT_EQ(s.Effect1Percent6[2].str(), "text");
  EXPECT_EQ(+s.Effect1FuncResultModType[2], 4);
  EXPECT_EQ(+s.Effect1FuncResultModVal.value[2], 12);
  EXPECT_EQ(+s.Effect1FuncResultModVal.control[2].ValueChangeType, 13);
  EXPECT_EQ(+s.Effect1ObjectType[2], 9);
  EXPECT_EQ(+s.Effect1ObjectVal4.value[2], 99);
  EXPECT_EQ(s.Effect1Desc[3].str(), "three");
  EXPECT_EQ(+s.Effect1Type[3], 2);
  EXPECT_EQ(+s.Effect1ObjectVal4.value[3], 1);
  // Level 2 had no control set, so level 3 must now hold type 0. Unset values move too; otherwise
  // the old animation would stay behind on the level that gave it away.
  EXPECT_EQ(+s.Effect1Percent3.control[3].ValueChangeType, 0);
}

// An empty caption means that the path does not use that parameter, so the table decides both the
// label and whether the field is enabled.
TEST(ControlPointRules, PathsEnableTheParametersThatHaveACaption) {
  EXPECT_EQ(kPathParamCaptions[4][0], "Frequency");
  EXPECT_EQ(kPathParamCaptions[4][1], "Amplitude");
  EXPECT_EQ(kPathParamCaptions[4][2], "0 = X, 1 = Y, 2 = X and Y");
  EXPECT_TRUE(kPathParamCaptions[3][2].empty());  // "Circle" has no third
  for (int path : {0, 1, 2})
    for (std::string_view caption : kPathParamCaptions[path]) EXPECT_TRUE(caption.empty()) << path;
  // Paths 5 to 16 take one parameter: the first caption is filled and the second is empty.
  for (int path = 5; path <= 16; ++path) {
    EXPECT_FALSE(kPathParamCaptions[path][0].empty()) << path;
    EXPECT_TRUE(kPathParamCaptions[path][1].empty()) << path;
  }
  // Paths 17 and 19 stop after two parameters, while 18 between them has a third, so the three
  // cannot be treated as one range.
  for (int path : {17, 19}) EXPECT_TRUE(kPathParamCaptions[path][2].empty() && !kPathParamCaptions[path][1].empty());
  EXPECT_FALSE(kPathParamCaptions[18][2].empty());
}

TEST_F(Fixture, CancellingGeneralSettingsKeepsTheBlockEvenAfterAdvancedEdits) {
  TFactorySettings& block = factory().rec().Settings;
  block.Symmetry.value = 3;
  // The callback works on a copy, and its return value decides: true writes the copy back to the
  // block, false drops it. EditWorkingCopy passes the same answer on to its caller.
  const bool ok = EditWorkingCopy(block, [](TFactorySettings& copy) {
    copy.Symmetry.value = 9;
    TValueControl control = copy.Symmetry.control;
    // A second dialog nested in the first. Its confirmation reaches only the local control, which
    // then has to be put into the outer copy by hand; cancelling the outer dialog throws that away
    // as well.
    EditWorkingCopy(control, [&](TValueControl& c) {
      ValueControlForm form = ShowValueControl(c, {1, 20}, copy.Symmetry.value);
      form.Type = 1;
      StoreValueControl(form, c);
      return true;
    });
    copy.Symmetry.control = control;
    return false;
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(+block.Symmetry.value, 3);
  EXPECT_EQ(+block.Symmetry.control.ValueChangeType, 0);
}

TEST_F(Fixture, SuccessiveDialogsOnBlockOneKeepBothChanges) {
  TFactorySettings& block = factory().rec().Settings;
  EditWorkingCopy(block, [](TFactorySettings& copy) {
    copy.Tilex.value = 40;
    return true;
  });
  // This copy must be taken from the block as the first dialog left it. A copy kept from before
  // that dialog would write the old Tilex back over the 40.
  EditWorkingCopy(block, [](TFactorySettings& copy) {
    copy.DrawMode = 2;
    return true;
  });
  EXPECT_EQ(+block.Tilex.value, 40);
  EXPECT_EQ(+block.DrawMode, 2);
}

TEST_F(Fixture, ASettingAnimatedThroughTheValueDialogAnimatesWhenUpdated) {
  TFactorySettings& block = factory().rec().Settings;
  // The control is edited apart from the block, so it has to be assigned back before the update or
  // the block would still hold the unanimated one.
  TValueControl control = block.DrawStrength1.control;
  ValueControlForm form = ShowValueControl(control, kNoLimits, block.DrawStrength1.value);
  form.Type = 1;  // "Wrap low to high"
  form.Parm1 = 0;
  form.Parm2 = 100;
  form.Parm3 = 10;
  StoreValueControl(form, control);
  block.DrawStrength1.control = control;
  // The expected 30 is the 3 passed here times the step of 10 in Parm3. It lies between Parm1 = 0
  // and Parm2 = 100, so nothing wraps yet.
  UpdateValueGroup(module, factory(), ValueGroup::DrawAndEffects, 3);
  EXPECT_EQ(+block.DrawStrength1.value, 30);
}

// Hints are free text, so the reader must cope with "-", "to", odd spacing, a missing closing
// bracket and a separate zero: "(0, 1 - 1000)" gives 0 to 1000. Numbers that label choices, as in
// "@0=Move@1=Line", are no range and give an empty result.
TEST(VisibleEffectRules, HintRangesAreReadInEveryWrittenForm) {
  struct Case {
    std::string_view hint;
    std::optional<HintRange> want;
  } cases[] = {{"X size (1 - 1024)", HintRange{1, 1024}},
               {"Value (-1000 to 1000)", HintRange{-1000, 1000}},
               {"Blur amount 1-7", HintRange{1, 7}},
               {"X location (-1024  - 1024)", HintRange{-1024, 1024}},
               {"Tile count X (0, 1 - 1000). Zero means fill the screen.", HintRange{0, 1000}},
               {"Red value (1 - 255_", HintRange{1, 255}},
               {"Plot Type@0=Move@1=Line@2=MidLine", std::nullopt},
               {"Center (Use spec. point values):@0=Center@1=Upper left", std::nullopt},
               {"1 = Flip transparent value", std::nullopt}};
  for (const Case& c : cases) {
    const std::optional<HintRange> got = RangeInHint(c.hint);
    // This stops the test on a mismatch, because the comparison below reads c.want whenever got
    // has a value.
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.hint;
    if (got) {
      EXPECT_EQ(std::pair(got->Low, got->High), std::pair(c.want->Low, c.want->High)) << c.hint;
    }
  }
}

// Builds a level from the three fields that the rule is tested on. By default all parameters are 0
// and so is the destination, which stands for none chosen.
EffectLevelForm LevelWith(int type, std::array<std::int16_t, 5> percent = {}, int destination = 0) {
  EffectLevelForm f;
  f.Type = type;
  f.Percent = percent;
  f.ObjectType = destination;
  return f;
}

TEST(VisibleEffectRules, APatternGetsAMaskDestinationAndItsSizesInRange) {
  const std::optional<EffectLevelForm> checker = VisibleEffectLevel(LevelWith(22));  // "Checker (F)"
  // An empty result means there is nothing to offer, so the test must stop here before it reads
  // through the optional.
  ASSERT_TRUE(checker);
  EXPECT_EQ(checker->ObjectType, 28);  // "sRGB wRGB Mix"
  EXPECT_EQ(checker->Percent, (std::array<std::int16_t, 5>{32, 24, 32, 0, 0}));
  EXPECT_EQ(checker->ObjectVal, (std::array<std::int16_t, 4>{}));
  // A size the user set inside its range stays.
  EXPECT_EQ(VisibleEffectLevel(LevelWith(22, {5, 900, 0, 0, 0}))->Percent[0], 5);
  EXPECT_EQ(VisibleEffectLevel(LevelWith(22, {5, 900, 0, 0, 0}))->Percent[1], 24);  // 900 is beyond 768
  // A level with a destination is left to the user.
  EXPECT_FALSE(VisibleEffectLevel(LevelWith(22, {}, 1)));
}

TEST(VisibleEffectRules, ATextureGetsOpaqueGreyAndAPixelEffectOnlyItsParameters) {
  const std::optional<EffectLevelForm> turbulence = VisibleEffectLevel(LevelWith(39));
  ASSERT_TRUE(turbulence);
  EXPECT_EQ(turbulence->ObjectType, 1);  // "New RGB"
  EXPECT_EQ(turbulence->ObjectVal, (std::array<std::int16_t, 4>{255, 255, 255, 0}));
  EXPECT_EQ(turbulence->Percent, (std::array<std::int16_t, 5>{32, 32, 0, 32, 32}));  // "Levels 0 - 8" holds 0
  const std::optional<EffectLevelForm> fatDot = VisibleEffectLevel(LevelWith(7));
  ASSERT_TRUE(fatDot);
  EXPECT_EQ(fatDot->ObjectType, 0);  // it draws the pixel itself
  EXPECT_EQ(fatDot->Percent, (std::array<std::int16_t, 5>{4, 4, 0, 0, 0}));
  // A kind without parameters to correct gives no offer, even though its destination is 0.
  EXPECT_FALSE(VisibleEffectLevel(LevelWith(32)));         // "Sharpen (I)" has nothing to set
  EXPECT_FALSE(VisibleEffectLevel(LevelWith(7, {3, 3})));  // already visible
}

TEST(VisibleEffectRules, EveryOfferedLevelHasItsParametersInRangeAndEveryResultADestination) {
  // Each kind starts from the barest level, all parameters 0 and no destination. Any captioned
  // range that excludes 0 therefore has to be corrected by the offer.
  for (int type = 0; type < kEffectKinds; ++type) {
    const EffectLevelForm start = LevelWith(type, {0, 0, 0, 0, 0});
    // Where no offer is made the starting level itself is checked, so a kind that wrongly offers
    // nothing still fails if 0 is outside one of its ranges.
    const EffectLevelForm shown = VisibleEffectLevel(start).value_or(start);
    for (int i = 0; i < 5; ++i) {
      const std::optional<HintRange> range = RangeInHint(kEffectTexts[type].Captions[i]);
      if (range) {
        EXPECT_TRUE(range->Contains(shown.Percent[i])) << type << " parameter " << i + 1;
      }
    }
    if (kEffectNames[type].ends_with("(F)")) {
      EXPECT_NE(shown.ObjectType, 0) << kEffectNames[type];
    }
    // Offering again changes nothing more.
    if (shown.ObjectType == 0) {
      EXPECT_FALSE(VisibleEffectLevel(shown)) << type;
    }
  }
}

}  // namespace
}  // namespace vm
