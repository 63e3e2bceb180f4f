#pragma once
// "Master Colors": eight swatches read by the "Master Color N" effects.
// Releasing the mouse over a swatch opens the colour dialog; the main window
// posts a confirmed colour to the runner for the module's InteractiveState.

#include <QWidget>
#include <functional>

#include "model/records.h"

namespace vm {

class ModuleRunner;
class ToolWindowManners;

class MasterColorsWindow : public QWidget {
  Q_OBJECT
 public:
  // chooseColor asks for a colour starting from the given one; false = cancelled.
  using ColorChooser = std::function<bool(QWidget*, Colour, Colour&)>;
  MasterColorsWindow(ModuleRunner& runner, ColorChooser chooseColor, QWidget* mainWindow);

  void Refresh();
  QWidget* Swatch(int index) const { return swatches_[index]; }
  // What a release over swatch index does.
  void PickSwatchColor(int index);
  ToolWindowManners* Manners() const { return manners_; }

 signals:
  // The user chose a colour for swatch index.
  void ColorPicked(int index, Colour chosen);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowSwatch(int index, Colour c);

  ModuleRunner& runner_;
  ColorChooser chooseColor_;
  ToolWindowManners* manners_;
  QWidget* swatches_[kMasterColorCount];
  // The dialog starts from the colour last chosen in it, not from the swatch.
  Colour lastChosen_ = 0x00FFFFFF;
};

}  // namespace vm
