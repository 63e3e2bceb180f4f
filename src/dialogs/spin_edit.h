#pragma once
// The settings dialogs' spin edit: a line edit holding a 16-bit number within
// its limits (SpinLimits), stepped with the Up and Down keys. Aqua spin edits
// carry a value control, which a double click opens.

#include <QLineEdit>
#include <cstdint>

#include "engine/spin_edit_rules.h"

namespace vm {

class SpinEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit SpinEdit(QWidget* parent, SpinLimits limits = kNoLimits, int maxDigits = 6);

  SpinLimits Limits() const { return limits_; }
  std::int16_t Value() const { return ReadSpinText(limits_, text().toStdString()); }
  void SetValue(std::int16_t value);

  // Enabled on the given background (aqua for an edit with a value control),
  // or disabled and black.
  void SetInUse(bool inUse, const char* background = "aqua");

 signals:
  void DoubleClicked();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  SpinLimits limits_;
};

}  // namespace vm
