#pragma once
// "Control Point": start settings, limits, magnetic listening, wall reaction
// and path correction of one control point, on a working copy of its block.

#include <QComboBox>
#include <array>

#include "dialogs/bound_controls.h"

namespace vm {

class ControlPointDialog : public SettingsDialog {
  Q_OBJECT
 public:
  ControlPointDialog(QWidget* parent, const TControlPointSettings& settings);
  const TControlPointSettings& Settings() const { return copy_; }

 private:
  void StoreControls() override;
  void UpdatePathParameters();

  TControlPointSettings copy_;
  BoundControls<TControlPointSettings> fields_{this, copy_};
  QComboBox* wallReaction_;
  QComboBox* path_;
  std::array<SpinEdit*, 3> pathParams_;
};

}  // namespace vm
