#pragma once
// "Magnetics": the factory as a magnet, on a working copy of block 5.

#include "dialogs/bound_controls.h"

namespace vm {

class MagneticsDialog : public SettingsDialog {
  Q_OBJECT
 public:
  MagneticsDialog(QWidget* parent, const TMagneticSettings& settings);
  const TMagneticSettings& Settings() const { return copy_; }

 private:
  void StoreControls() override { fields_.Store(); }

  TMagneticSettings copy_;
  BoundControls<TMagneticSettings> fields_{this, copy_};
};

}  // namespace vm
