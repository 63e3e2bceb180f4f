#pragma once
// "TraceForm": the trace log's window. Lines arrive from the core one by one
// and are shown in batches; the list keeps the last 2001, as the log does.

#include <QStringList>
#include <QWidget>
#include <functional>

class QListWidget;
class QPushButton;

namespace vm {

class TraceWindow : public QWidget {
  Q_OBJECT
 public:
  // clearLog empties the module's trace log (Clear Buffer).
  TraceWindow(std::function<void()> clearLog, QWidget* mainWindow);

  void LineAdded(const QString& line);
  // Shows the lines added since the last flush.
  void Flush();
  QListWidget* List() const { return list_; }
  QPushButton* ClearButton() const { return clear_; }

 private:
  std::function<void()> clearLog_;
  QListWidget* list_;
  QPushButton* clear_;
  QStringList pending_;
};

}  // namespace vm
