#pragma once
// "TraceForm": the trace log's window. Lines arrive from the core one by one
// and are shown in batches; the list keeps the last 2001, as the log does.

#include <QStringList>
#include <QWidget>

class QListWidget;
class QPushButton;

namespace vm {

class TraceLog;

class TraceWindow : public QWidget {
  Q_OBJECT
 public:
  TraceWindow(TraceLog& log, QWidget* mainWindow);

  void LineAdded(const QString& line);
  // Shows the lines added since the last flush.
  void Flush();
  QListWidget* List() const { return list_; }
  QPushButton* ClearButton() const { return clear_; }

 private:
  TraceLog& log_;
  QListWidget* list_;
  QPushButton* clear_;
  QStringList pending_;
};

}  // namespace vm
