/*
 * Asks for a new canvas size, showing the current one beside two spin boxes limited to the allowed
 * range. Typed text is not refused while it is being edited; it is turned into a number in range
 * when the box interprets it. Callers read NewWidth and NewHeight after the dialog has been
 * accepted.
 */
#include "app/new_size_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "engine/module_dialog_rules.h"
#include "engine/spin_edit_rules.h"

namespace vm {
namespace {

// A spin edit that brings typed values into its range and reads text that is
// not a number as its minimum, by the core's rule.
class RangeSpinEdit : public QSpinBox {
 public:
  RangeSpinEdit(int minimum, int maximum, int digits) {
    setRange(minimum, maximum);
    // Limits typing to the digits of the largest value, such as 4 for 1024 and 3 for 768.
    lineEdit()->setMaxLength(digits);
  }

 protected:
  // Accepting every text lets half-typed or non-numeric input reach valueFromText, where the stock
  // validator would block it first.
  QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }
  int valueFromText(const QString& text) const override {
    return ReadSpinText(SpinLimits{minimum(), maximum()}, text.toStdString());
  }
};

}  // namespace

NewSizeDialog::NewSizeDialog(int currentWidth, int currentHeight, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("New Size"));
  width_ = new RangeSpinEdit(kMinCanvasWidth, kMaxCanvasWidth, 4);
  width_->setObjectName(QStringLiteral("NewWidth"));
  // setValue clamps, so a current width outside the limits starts at the nearest one, while the
  // label below shows it unchanged.
  width_->setValue(currentWidth);
  height_ = new RangeSpinEdit(kMinCanvasHeight, kMaxCanvasHeight, 3);
  height_->setObjectName(QStringLiteral("NewHeight"));
  height_->setValue(currentHeight);
  height_->setToolTip(QStringLiteral("New height of the drawing area."));

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Current Width: "), new QLabel(QString::number(currentWidth)));
  form->addRow(QStringLiteral("Current Height: "), new QLabel(QString::number(currentHeight)));
  form->addRow(QStringLiteral("New Width: "), width_);
  form->addRow(QStringLiteral("New Height: "), height_);
  auto* buttons = new QDialogButtonBox;
  buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

int NewSizeDialog::NewWidth() const {
  // Text still being typed may not have become the value yet; this converts it first, so the
  // number returned matches what the user sees.
  width_->interpretText();
  return width_->value();
}

int NewSizeDialog::NewHeight() const {
  height_->interpretText();
  return height_->value();
}

}  // namespace vm
