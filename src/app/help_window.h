#pragma once
// The help window: our HTML help pages in a browser inside the program.

#include <QWidget>

class QTextBrowser;

namespace vm {

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* mainWindow);
  // Shows page (e.g. "index.html") from folder and brings the window forward.
  void ShowPage(const QString& folder, const QString& page);
  QTextBrowser* Browser() const { return browser_; }

 private:
  QTextBrowser* browser_;
};

// The page a factory dialog asks for (F1), in a help window of the dialog's
// own: a modal dialog blocks input to every window it does not own, the main
// window's help window among them. The window goes with the dialog.
void ShowHelpForDialog(QWidget* dialog, const QString& page);

}  // namespace vm
