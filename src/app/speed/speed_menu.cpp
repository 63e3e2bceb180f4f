/*
 * Builds the Speed submenu and turns a chosen speed into a pace for the runner. One int stands for
 * a choice throughout: it is the action's data, the stored setting and the input of PaceOf and
 * StatusText. The constructor restores the stored choice through Choose, the path a click takes
 * too, so check marks, setting, label and pace change together.
 */
#include "app/speed/speed_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <array>

#include "app/app_settings.h"
#include "engine/cycle_driver.h"
#include "runner/module_runner.h"
#include "state/module.h"

namespace vm {
namespace {

// Below zero, so it cannot be taken for a rate or for 0, which means as fast as possible.
constexpr int kStep = -1;

struct SpeedChoice {
  const char* caption;  // "&" marks the access key
  int speed;
};

// The access keys differ from one another; the submenu's own key, S, from
// every other item of the Views menu.
constexpr std::array kChoices{
    SpeedChoice{"&As fast as possible", 0},
    SpeedChoice{"&1,000 cycles a second", 1000},
    SpeedChoice{"&240 cycles a second", 240},
    SpeedChoice{"&60 cycles a second", 60},
    SpeedChoice{"&30 cycles a second", 30},
    SpeedChoice{"1&0 cycles a second", 10},
    SpeedChoice{"&Step", kStep},
};

bool Known(int speed) {
  for (const SpeedChoice& c : kChoices)
    if (c.speed == speed) return true;
  return false;
}

}  // namespace

CyclePace SpeedMenu::PaceOf(int speed) {
  if (speed == kStep) return CyclePace::Stepped();
  if (speed > 0) return CyclePace::PerSecondOf(speed);
  return CyclePace::Fastest();
}

QString SpeedMenu::StatusText(int speed) {
  if (speed == kStep) return QStringLiteral("Speed: one cycle per Ctrl+Right");
  // The caption loses its access key mark: "1&0 cycles a second" is shown as "Speed: 10 cycles a
  // second".
  for (const SpeedChoice& c : kChoices)
    if (c.speed == speed && speed > 0)
      return QStringLiteral("Speed: ") + QString::fromLatin1(c.caption).remove(QLatin1Char('&'));
  return QStringLiteral("Speed: as fast as possible");
}

SpeedMenu::SpeedMenu(ModuleRunner& runner, QMenu* views, QStatusBar* status)
    : QObject(views), runner_(runner), group_(new QActionGroup(this)), label_(new QLabel(status)) {
  views->addSeparator();
  menu_ = views->addMenu(QStringLiteral("&Speed"));
  for (const SpeedChoice& c : kChoices) {
    QAction* a = menu_->addAction(QString::fromLatin1(c.caption));
    a->setCheckable(true);
    a->setData(c.speed);
    group_->addAction(a);
    connect(a, &QAction::triggered, this, [this, speed = c.speed] { Choose(speed); });
  }
  menu_->addSeparator();
  next_ = menu_->addAction(QStringLiteral("&Next Cycle"));
  next_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Right));
  next_->setShortcutContext(Qt::WindowShortcut);
  connect(next_, &QAction::triggered, this, &SpeedMenu::Step);
  status->addPermanentWidget(label_);
  const int stored = AppSettings::CycleSpeed();
  // A stored value that matches no item, say 500, becomes 0, and Choose writes that 0 back to the
  // settings.
  Choose(Known(stored) ? stored : 0);
}

void SpeedMenu::Choose(int speed) {
  speed_ = speed;
  // setChecked emits toggled but not triggered, so this loop does not call Choose again.
  for (QAction* a : group_->actions()) a->setChecked(a->data().toInt() == speed);
  AppSettings::SetCycleSpeed(speed);
  label_->setText(StatusText(speed));
  runner_.SetPace(PaceOf(speed));
}

// One more cycle: of the running module when stepping, and of a stopped
// module at any speed.
void SpeedMenu::Step() {
  if (runner_.View().Running == 1) {
    if (speed_ == kStep) runner_.Step();
    return;
  }
  // Running is tested again inside the command, because the module may have started by the time
  // the runner gets to it.
  runner_.Post([](Module& m) {
    if (m.Running == 0) RunCycle(m);
  });
}

}  // namespace vm
