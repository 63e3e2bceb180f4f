#pragma once
// How a dialog asks for its help page. The help window belongs to the
// desktop program, a level above the dialogs, so the program installs the
// opener once and the dialogs only name their page; without an opener F1
// does nothing (the dialogs' own tests, a front end without help).

#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace vm {

// Shows `page` (a file of the help folder, e.g. "draw_settings.html") for
// the asking dialog, which may be modal.
using HelpPageOpener = std::function<void(QWidget* asking, const QString& page)>;

void SetHelpPageOpener(HelpPageOpener opener);
void OpenHelpPage(QWidget* asking, const QString& page);

// F1 in the dialog opens its page.
void AddHelpKey(QDialog* dialog, const QString& page);

}  // namespace vm
