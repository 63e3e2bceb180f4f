#pragma once
// "Advanced Value Control": edits one value control; the opener's spin edit
// gives the limits of minimum and maximum and its current value.

#include <array>

#include "dialogs/settings_dialog.h"
#include "engine/value_control_dialog_rules.h"

class QComboBox;
class QLineEdit;

namespace vm {

class SpinEdit;

class ValueControlDialog : public SettingsDialog {
  Q_OBJECT
 public:
  ValueControlDialog(QWidget* parent, const TValueControl& control, SpinLimits openerLimits, std::int16_t currentValue);
  // The working copy with the controls written into it.
  const TValueControl& Control() const { return control_; }

 private:
  void StoreControls() override;
  void ApplyTypeRules();

  TValueControl control_;
  QComboBox* type_;
  std::array<SpinEdit*, 3> parms_;
  QLineEdit* text_;
  SpinLimits limits_;
};

// Shows the dialog modally on a copy of the control; on "Ok" the copy replaces
// the control. Returns whether it did.
bool EditValueControl(QWidget* parent, TValueControl& control, SpinLimits openerLimits, std::int16_t currentValue);

}  // namespace vm
