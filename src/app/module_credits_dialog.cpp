/*
 * Lets the user view or edit the credits held in a module header. The constructor fills the
 * controls from the header it is given and keeps no reference to it, so edits live in the controls
 * until the caller passes a header to WriteBack. Accepting or rejecting only closes the dialog;
 * neither copies anything by itself.
 */
#include "app/module_credits_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/memo_edit.h"
#include "qt_support/latin1.h"

namespace vm {
namespace {

constexpr int kDescriptionLength = 255;

}  // namespace

ModuleCreditsDialog::ModuleCreditsDialog(const TModuleHeader& copy, bool readOnly, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Module Credits"));
  title_ = new QLineEdit(FromRecordText(copy.ModTitle.str()));
  title_->setObjectName(QStringLiteral("Title"));
  title_->setMaxLength(75);
  title_->setToolTip(QStringLiteral("User defined title for the created module."));
  creator_ = new QLineEdit(FromRecordText(copy.ModCreator.str()));
  creator_->setObjectName(QStringLiteral("Creator"));
  creator_->setMaxLength(100);
  creator_->setToolTip(QStringLiteral("Space for the creator to give himself credit."));
  description_ = new MemoEdit(FromRecordText(copy.ModDescription.str()), kDescriptionLength);
  description_->setObjectName(QStringLiteral("Description"));
  description_->setToolTip(QStringLiteral("User defined description area for the module."));
  autoCredits_ = new QCheckBox(QStringLiteral("Automatically pop up when the module is loaded."));
  autoCredits_->setObjectName(QStringLiteral("AutoCredits"));
  // Any nonzero value shows as checked, but WriteBack stores only 1 or 0: a header that came with
  // 2 goes back with 1.
  autoCredits_->setChecked(copy.AutoCredits != 0);
  autoCredits_->setToolTip(QStringLiteral("Will show this credits screen when the module is loaded."));
  // Read-only covers the three texts alone. The check box stays usable, so the pop-up can still be
  // switched off when the dialog appears on loading.
  title_->setReadOnly(readOnly);
  creator_->setReadOnly(readOnly);
  description_->setReadOnly(readOnly);

  auto* buttons = new QDialogButtonBox;
  buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
  cancel_ = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  // Only the button is disabled; reject() stays connected.
  cancel_->setEnabled(!readOnly);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Title:"), title_);
  form->addRow(QStringLiteral("Creator:"), creator_);
  form->addRow(QStringLiteral("Description:"), description_);
  // The controls were made without a parent; this layout, installed on the dialog, makes them its
  // children, so they are deleted with it.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(autoCredits_);
  layout->addWidget(buttons);
}

void ModuleCreditsDialog::WriteBack(TModuleHeader& copy) const {
  copy.ModTitle.set(ToRecordText(title_->text()));
  copy.ModCreator.set(ToRecordText(creator_->text()));
  copy.ModDescription.set(ToRecordText(description_->toPlainText()));
  copy.AutoCredits = autoCredits_->isChecked() ? 1 : 0;
}

}  // namespace vm
