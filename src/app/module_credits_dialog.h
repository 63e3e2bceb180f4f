#pragma once
// "Module Credits": title, creator, description and the pop-up switch of a
// working copy of the module header. Opened by Open Module it is read-only.

#include <QDialog>

#include "model/records.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vm {

class MemoEdit;

class ModuleCreditsDialog : public QDialog {
  Q_OBJECT
 public:
  ModuleCreditsDialog(const TModuleHeader& copy, bool readOnly, QWidget* parent = nullptr);
  // Writes the four controls into the copy (done whether confirmed or cancelled).
  void WriteBack(TModuleHeader& copy) const;

 private:
  QLineEdit* title_;
  QLineEdit* creator_;
  MemoEdit* description_;
  QCheckBox* autoCredits_;
  QPushButton* cancel_;
};

}  // namespace vm
