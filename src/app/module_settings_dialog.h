#pragma once
// "Module Settings": edits a working copy of the module header and trailer,
// plus the program's image folder for the auto-saved series.

#include <QDialog>

#include "engine/module_dialog_rules.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace vm {

class ModuleSettingsDialog : public QDialog {
  Q_OBJECT
 public:
  ModuleSettingsDialog(const ModuleSettingsCopy& copy, const QString& imageFolder, QWidget* parent = nullptr);
  // Writes the controls into the copy (done whether confirmed or cancelled).
  void WriteBack(ModuleSettingsCopy& copy, QString& imageFolder) const;

 private:
  QSpinBox* screenUpdateRate_;
  QSpinBox* autoResetTimer_;
  QSpinBox* autoResetRate_;
  QSpinBox* autoSaveRate_;
  QLineEdit* autoSaveName_;
  QSpinBox* autoWallpaperRate_;
  QCheckBox* autoRun_;
  QCheckBox* autoInteractive_;
  QCheckBox* autoColor_;
  QCheckBox* generalTrace_;
  QCheckBox* detailTrace_;
  QCheckBox* disableAutoRangeCalc_;
  QLineEdit* desc_[16];
  QLineEdit* imageFolder_;
};

}  // namespace vm
