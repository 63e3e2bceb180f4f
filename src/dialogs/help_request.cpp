/*
 * Holds one opener function for the whole program and calls it when a dialog's help key asks for a
 * page.
 */
#include "dialogs/help_request.h"

#include <QDialog>
#include <QShortcut>

namespace vm {
namespace {

HelpPageOpener& Opener() {
  // Made at first use, so it exists whenever an opener is set.
  static HelpPageOpener opener;
  return opener;
}

}  // namespace

void SetHelpPageOpener(HelpPageOpener opener) { Opener() = std::move(opener); }

void OpenHelpPage(QWidget* asking, const QString& page) {
  if (Opener()) Opener()(asking, page);
}

void AddHelpKey(QDialog* dialog, const QString& page) {
  auto* key = new QShortcut(QKeySequence::HelpContents, dialog);
  QObject::connect(key, &QShortcut::activated, dialog, [dialog, page] { OpenHelpPage(dialog, page); });
}

}  // namespace vm
