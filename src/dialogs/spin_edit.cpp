/*
 * Keeps the number purely as the line edit's text: reading parses that text, while setting and
 * stepping write it back clamped to the limits. Typed text may stand out of range until the focus
 * leaves, when it is rewritten.
 */
#include "dialogs/spin_edit.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace vm {

SpinEdit::SpinEdit(QWidget* parent, SpinLimits limits, int maxDigits) : QLineEdit(parent), limits_(limits) {
  // A sign and the digits.
  setMaxLength(maxDigits + (EffectiveRange(limits).Min < 0 ? 1 : 0));
  setFixedWidth(73);
  SetValue(ClampSpinValue(limits, 0));
}

void SpinEdit::SetValue(std::int16_t value) { setText(QString::number(ClampSpinValue(limits_, value))); }

void SpinEdit::SetInUse(bool inUse, const char* background) {
  setEnabled(inUse);
  setStyleSheet(inUse ? QStringLiteral("QLineEdit { background: %1; color: black; }").arg(QLatin1String(background))
                      : QStringLiteral("QLineEdit { background: black; color: gray; }"));
}

void SpinEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  QLineEdit::mouseDoubleClickEvent(event);
  emit DoubleClicked();
}

void SpinEdit::keyPressEvent(QKeyEvent* event) {
  const int step = event->key() == Qt::Key_Up ? 1 : event->key() == Qt::Key_Down ? -1 : 0;
  if (step == 0) return QLineEdit::keyPressEvent(event);
  // The sum is wider than 16 bits, so Up at 32767 gives 32768 to clamp, not a wrapped negative.
  SetValue(ClampSpinValue(limits_, static_cast<std::int64_t>(Value()) + step));
}

// Leaving the edit shows the value it holds, as the dialogs store it.
void SpinEdit::focusOutEvent(QFocusEvent* event) {
  // Done before the base handler, whose editingFinished signal then finds the corrected text.
  SetValue(Value());
  QLineEdit::focusOutEvent(event);
}

}  // namespace vm
