#pragma once
// Views > Speed: how fast the running module's cycles come, from as fast as
// possible to a few a second, or one cycle for each press of Next Cycle. The
// choice is kept in the program settings and shown in the status bar; it
// changes only when cycles run, never what a cycle does.

#include <QObject>
#include <QString>
#include <vector>

#include "runner/cycle_pace.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QStatusBar;

namespace vm {

class ModuleRunner;

class SpeedMenu : public QObject {
  Q_OBJECT
 public:
  // Adds the Speed submenu to `views` and its label to `status`, and sets the
  // runner's pace from the settings.
  SpeedMenu(ModuleRunner& runner, QMenu* views, QStatusBar* status);

  // The setting value of each choice (AppSettings::CycleSpeed).
  static CyclePace PaceOf(int speed);
  static QString StatusText(int speed);

  QMenu* Menu() const { return menu_; }
  QLabel* Label() const { return label_; }
  QAction* NextCycle() const { return next_; }

 private:
  void Choose(int speed);
  void Step();

  ModuleRunner& runner_;
  QMenu* menu_;
  QActionGroup* group_;
  QAction* next_;
  QLabel* label_;
  int speed_ = 0;
};

}  // namespace vm
