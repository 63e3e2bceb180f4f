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

}  // namespace vm
