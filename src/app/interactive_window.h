#pragma once
// "Interactive Controls": sixteen scroll bars that feed the "Interactive N"
// value types. The bars show the module's InteractiveState and every scroll
// writes into it and runs one cycle at once.

#include <QWidget>
#include <functional>

class QLabel;
class QScrollBar;

namespace vm {

struct Module;

class InteractiveWindow : public QWidget {
  Q_OBJECT
 public:
  InteractiveWindow(Module& module, std::function<void()> idleStep, QWidget* mainWindow);

  // Descriptions, positions, steps and value labels from the module.
  void Refresh();
  // Steps and value labels only (after a cycle).
  void RefreshValues();
  QScrollBar* Bar(int index) const { return bars_[index]; }
  QLabel* ValueLabel(int index) const { return values_[index]; }
  QLabel* Description(int index) const { return descs_[index]; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  Module& module_;
  std::function<void()> idleStep_;
  QWidget* main_;
  QScrollBar* bars_[16];
  QLabel* values_[16];
  QLabel* descs_[16];
  bool refreshing_ = false;
};

}  // namespace vm
