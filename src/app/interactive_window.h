#pragma once
// "Interactive Controls": sixteen scroll bars that feed the "Interactive N"
// value types. The bars show the module's InteractiveState as the runner's
// view has it, and every scroll is posted to the runner, which applies it
// before the next cycle.

#include <QWidget>
#include <functional>

class QLabel;
class QScrollBar;

namespace vm {

class ModuleRunner;

class InteractiveWindow : public QWidget {
  Q_OBJECT
 public:
  InteractiveWindow(ModuleRunner& runner, QWidget* mainWindow);

  // Descriptions, positions, steps and value labels from the view.
  void Refresh();
  // Steps and value labels only (after a cycle).
  void RefreshValues();
  QScrollBar* Bar(int index) const { return bars_[index]; }
  QLabel* ValueLabel(int index) const { return values_[index]; }
  QLabel* Description(int index) const { return descs_[index]; }

 signals:
  // The user moved a bar: the module differs from its file.
  void Edited();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  ModuleRunner& runner_;
  QWidget* main_;
  QScrollBar* bars_[16];
  QLabel* values_[16];
  QLabel* descs_[16];
  bool refreshing_ = false;
};

}  // namespace vm
