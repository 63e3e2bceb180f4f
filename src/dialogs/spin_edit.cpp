#include "dialogs/spin_edit.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>

namespace vm {

SpinEdit::SpinEdit(QWidget* parent, SpinLimits limits, int maxDigits) : QLineEdit(parent), limits_(limits) {
  // A sign and the digits.
  setMaxLength(maxDigits + (EffectiveRange(limits).Min < 0 ? 1 : 0));
  setFixedWidth(73);
  SetValue(ClampSpinValue(limits, 0));
}

void SpinEdit::SetValue(std::int16_t value) { setText(QString::number(ClampSpinValue(limits_, value))); }

void SpinEdit::SetInUse(bool inUse, const char* background) {
  inUse_ = inUse;
  background_ = QLatin1String(background);
  setEnabled(inUse);
  ShowLook();
}

void SpinEdit::SetSource(const QString& source) {
  if (source == source_) return;
  source_ = source;
  ShowLook();
  emit SourceChanged();
}

void SpinEdit::ShowLook() {
  // A value from a source: the number in the box is only where it starts, so
  // it shows in purple italics on lavender.
  if (!inUse_)
    setStyleSheet(QStringLiteral("QLineEdit { background: black; color: gray; }"));
  else if (!source_.isEmpty())
    setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: #500090; font-style: italic; }")
                      .arg(background_ == QLatin1String("aqua") ? QStringLiteral("#e4d8ff") : background_));
  else
    setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: black; }").arg(background_));
}

QString SpinEdit::HintWithSource() const {
  if (source_.isEmpty()) return toolTip();
  const QString from = QStringLiteral("Value from: %1").arg(source_);
  return toolTip().isEmpty() ? from : toolTip() + QLatin1Char('\n') + from;
}

bool SpinEdit::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip && !source_.isEmpty()) {
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), HintWithSource(), this);
    return true;
  }
  return QLineEdit::event(event);
}

void SpinEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // A click places the cursor after the focus arrives: select once it has.
  const Qt::FocusReason r = event->reason();
  if (r == Qt::MouseFocusReason || r == Qt::TabFocusReason || r == Qt::BacktabFocusReason)
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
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
