#include "dialogs/settings_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/spin_edit.h"
#include "dialogs/value_control_dialog.h"

namespace vm {

SettingsDialog::SettingsDialog(QWidget* parent, const QString& caption) : QDialog(parent) {
  setWindowTitle(caption);
  setModal(true);
  auto* outer = new QVBoxLayout(this);
  body_ = new QVBoxLayout;
  outer->addLayout(body_);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("Ok"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  ok->setObjectName(QStringLiteral("Ok"));
  cancel->setObjectName(QStringLiteral("Cancel"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch();
  outer->addLayout(buttons);
  outer->setSizeConstraint(QLayout::SetFixedSize);
}

void SettingsDialog::done(int result) {
  StoreControls();
  QDialog::done(result);
}

void SettingsDialog::ConnectValueControl(SpinEdit* edit, std::function<TValueControl()> get,
                                         std::function<void(TValueControl)> set) {
  connect(edit, &SpinEdit::DoubleClicked, this, [this, edit, get = std::move(get), set = std::move(set)] {
    if (!edit->isEnabled()) return;
    TValueControl control = get();
    if (EditValueControl(this, control, edit->Limits(), edit->Value())) set(control);
  });
}

}  // namespace vm
