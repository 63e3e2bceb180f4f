#pragma once
// The spin edits and check boxes of a settings dialog that each show one field
// of the working copy: made from the field, filled from it on show and written
// back by Store. Each spin edit stands for a TValueParam and is aqua: a double
// click edits the parameter's value control in the working copy.

#include <QCheckBox>
#include <cstdint>
#include <vector>

#include "dialogs/hint.h"
#include "dialogs/settings_dialog.h"
#include "dialogs/spin_edit.h"

namespace vm {

template <typename Block>
class BoundControls {
 public:
  BoundControls(SettingsDialog* dialog, Block& copy) : dialog_(dialog), copy_(copy) {}

  SpinEdit* Param(const char* name, TValueParam Block::*field, std::string_view hint, SpinLimits limits = kNoLimits,
                  int digits = 6) {
    auto* edit = new SpinEdit(dialog_, limits, digits);
    edit->setObjectName(QLatin1String(name));
    SetHint(edit, hint);
    edit->SetValue((copy_.*field).value);
    edit->SetInUse(true);
    Block& copy = copy_;
    dialog_->ConnectValueControl(
        edit, [&copy, field] { return (copy.*field).control; },
        [&copy, field](TValueControl c) { (copy.*field).control = c; });
    params_.push_back({edit, field});
    return edit;
  }

  QCheckBox* Check(const char* caption, const char* name, std::uint8_t Block::*field, std::string_view hint) {
    auto* box = new QCheckBox(QLatin1String(caption), dialog_);
    box->setObjectName(QLatin1String(name));
    SetHint(box, hint);
    box->setChecked(copy_.*field != 0);
    checks_.push_back({box, field});
    return box;
  }

  // Spin edit values are stored as 16-bit values, check boxes as 0 or 1.
  void Store() {
    for (const ParamEdit& p : params_) (copy_.*p.field).value = p.edit->Value();
    for (const CheckEdit& c : checks_) copy_.*c.field = c.box->isChecked() ? 1 : 0;
  }

 private:
  struct ParamEdit {
    SpinEdit* edit;
    TValueParam Block::*field;
  };
  struct CheckEdit {
    QCheckBox* box;
    std::uint8_t Block::*field;
  };
  SettingsDialog* dialog_;
  Block& copy_;
  std::vector<ParamEdit> params_;
  std::vector<CheckEdit> checks_;
};

}  // namespace vm
