/*
 * Edits a copy of a value control in a form whose fields are enabled and hinted by the chosen
 * value type. The constructor fills the widgets through ShowValueControl, StoreControls writes
 * them back through StoreValueControl, and EditValueControl hands the copy to the caller only on
 * acceptance.
 */
#include "dialogs/value_control_dialog.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

#include "qt_support/latin1.h"
#include "dialogs/hint.h"
#include "dialogs/spin_edit.h"

namespace vm {

ValueControlDialog::ValueControlDialog(QWidget* parent, const TValueControl& control, SpinLimits openerLimits,
                                       std::int16_t currentValue)
    : SettingsDialog(parent, QStringLiteral("Advanced Value Control"), QStringLiteral("value_control.html")),
      control_(control),
      limits_(openerLimits) {
  auto* form = new QFormLayout;
  type_ = new QComboBox(this);
  type_->setObjectName(QStringLiteral("ValueChangeType"));
  for (std::string_view name : kValueTypeNames) type_->addItem(HintText(name));
  SetHint(type_, "How to determine the value to use.");
  form->addRow(QStringLiteral("Value Type: "), type_);
  static constexpr const char* kCaptions[] = {"Minimum Value:  ", "Maximum Value:  ", "Cycles:  "};
  static constexpr const char* kNames[] = {"Parm1", "Parm2", "Parm3"};
  for (int i = 0; i < 3; ++i) {
    // Minimum and maximum are values of the opener's setting and share its limits; the cycles do
    // not.
    parms_[i] = new SpinEdit(this, i < 2 ? openerLimits : kNoLimits);
    parms_[i]->setObjectName(QLatin1String(kNames[i]));
    form->addRow(QLatin1String(kCaptions[i]), parms_[i]);
  }
  text_ = new QLineEdit(this);
  text_->setObjectName(QStringLiteral("Parm4"));
  text_->setMaxLength(100);
  form->addRow(QStringLiteral("Parameter 1: "), text_);
  Body()->addLayout(form);

  const ValueControlForm shown = ShowValueControl(control, openerLimits, currentValue);
  parms_[0]->SetValue(shown.Parm1);
  parms_[1]->SetValue(shown.Parm2);
  parms_[2]->SetValue(shown.Parm3);
  // A type past the end of the list selects no entry.
  type_->setCurrentIndex(shown.Type < kValueTypes ? shown.Type : -1);
  text_->setText(FromRecordText(shown.Parm4));
  // Called directly because the signal is connected only afterwards, so setting the index above
  // has not applied the rules.
  ApplyTypeRules();
  connect(type_, &QComboBox::currentIndexChanged, this, &ValueControlDialog::ApplyTypeRules);
}

// Also runs with index -1, when no type is selected; field contents stay untouched.
void ValueControlDialog::ApplyTypeRules() {
  const ValueTypeFieldRules rules = FieldRulesForValueType(type_->currentIndex());
  for (int i = 0; i < 3; ++i) {
    parms_[i]->SetInUse(rules[i].Enabled, "white");
    SetHint(parms_[i], rules[i].Hint);
  }
  text_->setEnabled(rules[3].Enabled);
  text_->setStyleSheet(rules[3].Enabled ? QString() : QStringLiteral("QLineEdit { background: black; color: gray; }"));
  SetHint(text_, rules[3].Hint);
}

// Disabled fields are read too, so their values also reach StoreValueControl.
void ValueControlDialog::StoreControls() {
  ValueControlForm form;
  form.Parm1 = parms_[0]->Value();
  form.Parm2 = parms_[1]->Value();
  form.Parm3 = parms_[2]->Value();
  form.Parm4 = ToRecordText(text_->text());
  form.Type = type_->currentIndex();  // -1 (a stored type outside the list) keeps it
  form.Limits = limits_;
  StoreValueControl(form, control_);
}

bool EditValueControl(QWidget* parent, TValueControl& control, SpinLimits openerLimits, std::int16_t currentValue) {
  ValueControlDialog dialog(parent, control, openerLimits, currentValue);
  // Closing by Cancel also writes the controls into the dialog's copy, so the result code alone
  // decides whether the caller's control changes.
  if (dialog.exec() != QDialog::Accepted) return false;
  control = dialog.Control();
  return true;
}

}  // namespace vm
