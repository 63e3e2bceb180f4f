#pragma once
// The help window: our HTML help pages in a browser inside the program. There
// is one; it opens within the screen, beside the window that asked for it.

#include <QWidget>

class QDialog;
class QTextBrowser;

namespace vm {

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* mainWindow);
  // Shows page (e.g. "index.html") from folder and brings the window forward.
  void ShowPage(const QString& folder, const QString& page);
  QTextBrowser* Browser() const { return browser_; }
  // A modal dialog blocks input to every window it does not own: while the
  // dialog is open the help window is the dialog's, and it goes back to its
  // owner before the dialog ends.
  void LendTo(QDialog* dialog);

 private:
  // Within the available area of the screen its owner is on.
  void FitToScreen();

  QTextBrowser* browser_;
  bool placed_ = false;
};

// The page a dialog asks for (F1), in the program's help window (the one of
// the nearest window above the dialog that has one), lent to the dialog.
void ShowHelpForDialog(QWidget* dialog, const QString& page);

}  // namespace vm
