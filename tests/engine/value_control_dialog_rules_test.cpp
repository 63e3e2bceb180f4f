/*
 * Checks the rules behind a dialog that edits a value control: which of its four fields each type
 * enables, what the form shows on opening, and what storing writes back. ShowValueControl fills a
 * form from a control, the test changes the form as a user would, and StoreValueControl writes it
 * into a control. The limits are given only when the form is shown, so the form has to carry them
 * to the store. The last test runs the same path inside EditWorkingCopy, where the callback's
 * result decides whether the edits reach the caller's control.
 */
#include "engine/value_control_dialog_rules.h"

#include <gtest/gtest.h>

#include "engine/factory_dialog_rules.h"
#include "engine_fixture.h"

namespace vm {
namespace {

using test::Control;

TEST(ValueControlDialog, ListsTheFortyThreeTypesInIndexOrder) {
  EXPECT_EQ(kValueTypeNames[0], "None");
  EXPECT_EQ(kValueTypeNames[15], "Bounce Jitter");
  EXPECT_EQ(kValueTypeNames[30], "File");
  EXPECT_EQ(kValueTypeNames[32], "Control Points Distance");
  EXPECT_EQ(kValueTypeNames[35], "Interactive 9");
  EXPECT_EQ(kValueTypeNames[42], "Interactive 16");
}

TEST(ValueControlDialog, EachTypeEnablesItsFieldsWithTheirHints) {
  struct Case {
    int type;
    std::array<bool, 4> enabled;
    std::string_view parm1Hint, parm3Hint;
  } cases[] = {
      {0, {}, "", ""},
      {1, {true, true, true, false}, "Minimum value", "Cycles"},
      {15, {true, true, true, false}, "Minimum value", "Cycles"},
      {5, {true, true, false, false}, "Minimum value", ""},
      {42, {true, true, false, false}, "Minimum value", ""},
      {16, {}, "", ""},
      {29, {}, "", ""},
      {30, {false, false, false, true}, "", ""},
      {31, {false, false, false, true}, "", ""},
      {32, {true, true, true, false}, "Minimum value.", "Enter the maximum distance for the control points."},
      {33, {}, "", ""},
      {34, {}, "", ""},
      {43, {}, "", ""},
      {255, {}, "", ""},
  };
  // Types 43 and 255 lie past the last name, index 42, and must come back with every field
  // disabled.
  for (const Case& c : cases) {
    const ValueTypeFieldRules rules = FieldRulesForValueType(c.type);
    for (int i = 0; i < kValueControlFields; ++i) {
      EXPECT_EQ(rules[i].Enabled, c.enabled[i]) << "type " << c.type << " field " << i;
      // A disabled field must carry no hint, so a hint left over from another type fails here.
      if (!rules[i].Enabled) {
        EXPECT_TRUE(rules[i].Hint.empty()) << "type " << c.type << " field " << i;
      }
    }
    EXPECT_EQ(rules[0].Hint, c.parm1Hint) << c.type;
    EXPECT_EQ(rules[2].Hint, c.parm3Hint) << c.type;
  }
}

TEST(ValueControlDialog, FileAndListHintsAreTheTextsOfTheirTypes) {
  EXPECT_EQ(FieldRulesForValueType(30)[3].Hint, "File name and path of file containing values ( one per line )");
  EXPECT_EQ(FieldRulesForValueType(31)[3].Hint, "Enter values separated by a space.");
}

TEST(ValueControlDialog, ANoneControlStartsFromTheCurrentValue) {
  // Type 0 ignores the stored 7, 9 and 4: both bounds become the current value 12 and the third
  // field becomes 1, while the text stays.
  const ValueControlForm form = ShowValueControl(Control(0, 7, 9, 4, "x"), {1, 20}, 12);
  EXPECT_EQ(form.Parm1, 12);
  EXPECT_EQ(form.Parm2, 12);
  EXPECT_EQ(form.Parm3, 1);
  EXPECT_EQ(form.Parm4, "x");
}

TEST(ValueControlDialog, AnAnimatedControlShowsItsOwnParameters) {
  const ValueControlForm form = ShowValueControl(Control(3, 7, 9, 4, "x"), kNoLimits, 12);
  EXPECT_EQ(form.Parm1, 7);
  EXPECT_EQ(form.Parm2, 9);
  EXPECT_EQ(form.Parm3, 4);
  EXPECT_EQ(form.Type, 3);
}

TEST(ValueControlDialog, ChoosingFileKeepsTheStoredNumbers) {
  TValueControl c = Control(1, -5, 50, 10);
  // A marker in bytes the form does not show; storing must leave it alone.
  c.Reserved1[3] = 77;
  ValueControlForm form = ShowValueControl(c, kNoLimits, 0);
  // Type 30 enables only the fourth field, yet the three disabled numbers must survive the store.
  form.Type = 30;
  form.Parm4 = "values.txt";
  StoreValueControl(form, c);
  EXPECT_EQ(+c.ValueChangeType, 30);
  EXPECT_EQ(+c.Parm1, -5);
  EXPECT_EQ(+c.Parm2, 50);
  EXPECT_EQ(+c.Parm3, 10);
  EXPECT_EQ(c.Parm4.str(), "values.txt");
  EXPECT_EQ(+c.Reserved1[3], 77);
}

TEST(ValueControlDialog, StoringBringsMinAndMaxIntoTheOpenersLimitsAndCutsTheText) {
  TValueControl c = Control(1);
  ValueControlForm form = ShowValueControl(c, {1, 20}, 5);
  form.Type = 1;
  // With limits 1 to 20, 0 rises to 1 and 300 falls to 20; the third field is not limited, so -4
  // stays.
  form.Parm1 = 0;
  form.Parm2 = 300;
  form.Parm3 = -4;
  form.Parm4 = std::string(150, 'a');
  StoreValueControl(form, c);
  EXPECT_EQ(+c.Parm1, 1);
  EXPECT_EQ(+c.Parm2, 20);
  EXPECT_EQ(+c.Parm3, -4);
  EXPECT_EQ(c.Parm4.str(), std::string(100, 'a'));
}

TEST(ValueControlDialog, CancelLeavesTheSettingsControlAsItWas) {
  TValueParam p{};
  p.value = 4;
  p.control = Control(2, 1, 2, 3);
  TValueControl control = p.control;
  const bool ok = EditWorkingCopy(control, [&](TValueControl& copy) {
    ValueControlForm form = ShowValueControl(copy, kNoLimits, p.value);
    form.Type = 13;
    StoreValueControl(form, copy);
    // False stands for Cancel: type 13 was already stored in the copy and must be dropped with it.
    return false;
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(+control.ValueChangeType, 2);
  EXPECT_EQ(+control.Parm1, 1);
}

}  // namespace
}  // namespace vm
