#pragma once
// The settings dialogs' spin edit: a line edit holding a 16-bit number within
// its limits (SpinLimits), stepped with the Up and Down keys. Aqua spin edits
// carry a value control, which a double click opens; one whose value comes
// from a source (any value type but the constant) looks different and names
// the source in its tooltip. Clicking or tabbing into the edit selects its
// whole number, so typing replaces it.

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
  // Where the value comes from: empty for the number in the box.
  void SetSource(const QString& source);
  const QString& Source() const { return source_; }
  // The tooltip with the source named after the hint.
  QString HintWithSource() const;

 signals:
  void DoubleClicked();
  void SourceChanged();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void ShowLook();

  SpinLimits limits_;
  bool inUse_ = true;
  QString background_ = QStringLiteral("aqua");
  QString source_;
};

}  // namespace vm
