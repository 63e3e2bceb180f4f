#pragma once
// "Colors": the seven range colours with their variances, the highlight, the
// colour life and blending, with a preview of the colour table they make, on
// a working copy of block 4.

#include <QCheckBox>
#include <QPushButton>
#include <array>

#include "dialogs/bound_controls.h"

namespace vm {

struct Module;

// A colour swatch; releasing a mouse button over it asks for a new colour.
class ColorSwatch : public QPushButton {
  Q_OBJECT
 public:
  ColorSwatch(QWidget* parent, Colour colour);
  Colour Value() const { return colour_; }
  void SetValue(Colour colour);

 signals:
  void Released();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Colour colour_ = 0;
};

class ColorsDialog : public SettingsDialog {
  Q_OBJECT
 public:
  ColorsDialog(QWidget* parent, const TColorSettings& settings, Module& module);
  const TColorSettings& Settings() const { return copy_; }

  // Writes the controls into the copy, rebuilds its colour table, repaints.
  void ReCalc();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void StoreControls() override;
  void ChooseSwatchColour(ColorSwatch* swatch);

  TColorSettings copy_;
  Module& module_;
  BoundControls<TColorSettings> fields_{this, copy_};
  std::array<ColorSwatch*, 7> elements_;
  std::array<SpinEdit*, 7> variances_;
  ColorSwatch* hilight_;
  SpinEdit* hilightVariance_;
  QWidget* preview_;
};

}  // namespace vm
