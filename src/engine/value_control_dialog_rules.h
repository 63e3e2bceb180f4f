#pragma once
// The Advanced Value Control dialog without its widgets: the value type list,
// which of the four parameter fields a type uses and their hints, and the
// working copy the dialog shows and stores back.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/spin_edit_rules.h"
#include "model/records.h"

namespace vm {

constexpr int kValueTypes = 43;
extern const std::array<std::string_view, kValueTypes> kValueTypeNames;

// Parm1, Parm2, Parm3 and Parm4 in this order.
constexpr int kValueControlFields = 4;
struct FieldRule {
  bool Enabled = false;
  std::string_view Hint;
};
using ValueTypeFieldRules = std::array<FieldRule, kValueControlFields>;

// The fields a value type uses; a type outside the list uses none.
ValueTypeFieldRules FieldRulesForValueType(int type);

// What the dialog's controls hold while it is open.
struct ValueControlForm {
  std::int16_t Parm1 = 0;
  std::int16_t Parm2 = 0;
  std::int16_t Parm3 = 0;
  std::string Parm4;
  int Type = 0;
  SpinLimits Limits;  // of Parm1 and Parm2: the opener's spin edit limits
};

// The form filled from the control. A control of type "None" starts from the
// opener's current value: minimum and maximum show it and the cycles show 1.
ValueControlForm ShowValueControl(const TValueControl& control, SpinLimits openerLimits, std::int16_t currentValue);

// The form written into the control (limits applied, text cut to 100
// characters, a type outside the list and the reserved bytes left alone).
void StoreValueControl(const ValueControlForm& form, TValueControl& control);

}  // namespace vm
