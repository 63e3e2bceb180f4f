#pragma once
// "General Settings": life, drawing rounds, symmetry, history, tiling, name,
// description and the factory's switches, on a working copy of block 1.

#include "dialogs/bound_controls.h"

class QLineEdit;

namespace vm {

class MemoEdit;

class GeneralSettingsDialog : public SettingsDialog {
  Q_OBJECT
 public:
  GeneralSettingsDialog(QWidget* parent, const TFactorySettings& settings);
  const TFactorySettings& Settings() const { return copy_; }

 private:
  void StoreControls() override;

  TFactorySettings copy_;
  BoundControls<TFactorySettings> fields_{this, copy_};
  SpinEdit* totalLife_;
  QLineEdit* name_;
  MemoEdit* description_;
};

}  // namespace vm
