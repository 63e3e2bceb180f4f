/*
 * Backs the editing of a value control: the names of the types, the parameter fields each type
 * enables, and the trip from a stored control to an editable form and back. ShowValueControl
 * copies the control into a form together with the opener's limits, and StoreValueControl clamps
 * with the limits it finds in that form, so they must stay there between the two calls.
 */
#include "engine/value_control_dialog_rules.h"

namespace vm {

// The index is the number stored in ValueChangeType, so reordering or inserting entries would
// change the meaning of stored controls.
const std::array<std::string_view, kValueTypes> kValueTypeNames = {
    "None",
    "Wrap low to high",
    "Wrap high to low",
    "Bounce low to high",
    "Bounce high to low",
    "Interactive 1",
    "Interactive 2",
    "Interactive 3",
    "Interactive 4",
    "Interactive 5",
    "Interactive 6",
    "Interactive 7",
    "Interactive 8",
    "Random",
    "Wrap Jitter",
    "Bounce Jitter",
    "Screen Size X",
    "Screen Size Y",
    "Screen Center X",
    "Screen Center Y",
    "Control Point 1 X",
    "Control Point 1 Y",
    "Control Point 2 X",
    "Control Point 2 Y",
    "Control Point 1 Center X",
    "Control Point 1 Center Y",
    "Control Point 2 Center X",
    "Control Point 2 Center Y",
    "Factory X",
    "Factory Y",
    "File",
    "Constant List",
    "Control Points Distance",
    "Paint X",
    "Paint Y",
    "Interactive 9",
    "Interactive 10",
    "Interactive 11",
    "Interactive 12",
    "Interactive 13",
    "Interactive 14",
    "Interactive 15",
    "Interactive 16",
};

namespace {

constexpr int kFileType = 30;
constexpr int kConstantListType = 31;
constexpr int kDistanceType = 32;

bool IsCyclic(int type) { return (type >= 1 && type <= 4) || (type >= 13 && type <= 15); }
// The sixteen interactive types lie in two separate runs, 5 to 12 and 35 to 42.
bool IsInteractive(int type) { return (type >= 5 && type <= 12) || (type >= 35 && type <= 42); }

constexpr std::string_view kFileHint = "File name and path of file containing values ( one per line )";
constexpr std::string_view kConstantListHint = "Enter values separated by a space.";

}  // namespace

// All four fields start disabled and a branch enables what its type uses, so type 0 or 16 returns
// with none enabled.
ValueTypeFieldRules FieldRulesForValueType(int type) {
  ValueTypeFieldRules rules{};
  if (IsCyclic(type)) {
    rules[0] = {true, "Minimum value"};
    rules[1] = {true, "Maximum value"};
    rules[2] = {true, "Cycles"};
  } else if (IsInteractive(type)) {
    rules[0] = {true, "Minimum value"};
    rules[1] = {true, "Maximum value"};
  } else if (type == kFileType || type == kConstantListType) {
    // Only the text: the line or item is chosen by the Cycles value stored
    // before the type was chosen, which the dialog keeps as it is.
    rules[3] = {true, type == kFileType ? kFileHint : kConstantListHint};
  } else if (type == kDistanceType) {
    rules[0] = {true, "Minimum value."};
    rules[1] = {true, "Maximum value."};
    rules[2] = {true, "Enter the maximum distance for the control points."};
  }
  return rules;
}

ValueControlForm ShowValueControl(const TValueControl& control, SpinLimits openerLimits, std::int16_t currentValue) {
  ValueControlForm form;
  form.Parm1 = control.Parm1;
  form.Parm2 = control.Parm2;
  form.Parm3 = control.Parm3;
  form.Parm4 = control.Parm4.str();
  form.Type = control.ValueChangeType;
  form.Limits = openerLimits;
  // Only the form is changed; the control keeps its old numbers until the form is stored.
  if (form.Type == 0) {
    form.Parm1 = currentValue;
    form.Parm2 = currentValue;
    form.Parm3 = 1;
  }
  return form;
}

void StoreValueControl(const ValueControlForm& form, TValueControl& control) {
  // With limits 0 to 100 a Parm1 of 150 is stored as 100; the limits do not apply to Parm3.
  control.Parm1 = ClampSpinValue(form.Limits, form.Parm1);
  control.Parm2 = ClampSpinValue(form.Limits, form.Parm2);
  control.Parm3 = form.Parm3;
  // The range check comes before the cast, because 256 cut to 8 bits would pass as type 0.
  if (form.Type >= 0 && form.Type < kValueTypes) control.ValueChangeType = static_cast<std::uint8_t>(form.Type);
  control.Parm4.set(form.Parm4);
}

}  // namespace vm
