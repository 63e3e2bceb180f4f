/*
 * Shows the state of the module in labels that are made once and then filled, shown or hidden.
 * Show expects to be called repeatedly with a running total of cycles: it works out the rate from
 * the growth since a base kept in rateClock_ and rateCycles_. The note about a stop is a temporary
 * message of the status bar and uses no label.
 */
#include "app/run_status_bar.h"

#include <QLabel>
#include <QStringList>
#include <QPalette>

#include "runner/module_runner.h"

namespace vm {
namespace {

constexpr int kNoteMs = 5000;
// The shortest time a rate is measured over; calls that come sooner show the last rate again.
constexpr qint64 kRateWindowMs = 500;

QString LongRoundText(const LongRoundStatus& s) {
  QString where;
  // The second factory of five in round 3 of 10 gives "(factory 2 of 5, round 3 of 10)"; without
  // factories the whole bracket is left out.
  if (s.factories > 0) {
    where = QStringLiteral(" (factory %1 of %2").arg(s.factory).arg(s.factories);
    if (s.rounds > 0) where += QStringLiteral(", round %1 of %2").arg(s.round).arg(s.rounds);
    where += QLatin1Char(')');
  }
  return QStringLiteral("Busy with a long round%1 for %2 s. Stop (Ctrl+P) ends it.")
      .arg(where)
      .arg(s.elapsed.count() / 1000);
}

}  // namespace

RunStatusBar::RunStatusBar(QWidget* parent) : QStatusBar(parent) {
  setObjectName(QStringLiteral("RunStatus"));
  state_ = new QLabel(this);
  state_->setObjectName(QStringLiteral("RunState"));
  longRound_ = new QLabel(this);
  longRound_->setObjectName(QStringLiteral("LongRound"));
  longRound_->hide();
  recording_ = new QLabel(QStringLiteral("Recording"), this);
  recording_->setObjectName(QStringLiteral("Recording"));
  recording_->setToolTip(QStringLiteral("A session is being recorded: File > Stop Recording saves it"));
  QPalette red = recording_->palette();
  red.setColor(QPalette::WindowText, QColor(200, 0, 0));
  recording_->setPalette(red);
  QFont bold = recording_->font();
  bold.setBold(true);
  recording_->setFont(bold);
  recording_->hide();
  // The labels take the room their texts want where the window has it, but
  // need none: a long text is cut instead of making the window wider.
  for (QLabel* label : {state_, longRound_}) label->setMinimumWidth(1);
  addWidget(longRound_, 1);
  disabled_ = new QLabel(this);
  disabled_->setObjectName(QStringLiteral("FactoryDisabled"));
  disabled_->hide();
  disabled_->setMinimumWidth(1);
  addWidget(disabled_, 1);
  // Permanent widgets stay in sight while a temporary message, such as the one from NoteStopped,
  // covers the others.
  addPermanentWidget(recording_);
  addPermanentWidget(state_);
  rateClock_.start();
}

void RunStatusBar::Show(const ModuleView& view, long long cyclesRun, const std::optional<LongRoundStatus>& longRound) {
  const qint64 elapsed = rateClock_.elapsed();
  // While the module is stopped the base moves along with each call, so the first rate after a
  // start counts only the cycles run since.
  if (view.Running != 1) {
    rate_ = 0.0;
    rateClock_.restart();
    rateCycles_ = cyclesRun;
  } else if (elapsed >= kRateWindowMs) {
    // 30 cycles in 500 ms give 60 cycles/s.
    rate_ = static_cast<double>(cyclesRun - rateCycles_) * 1000.0 / static_cast<double>(elapsed);
    rateClock_.restart();
    rateCycles_ = cyclesRun;
  }
  const QString size = QStringLiteral("%1 x %2").arg(view.CanvasWidth).arg(view.CanvasHeight);
  // A rate below 10 is shown with one decimal, such as 2.5, a higher one in whole cycles.
  state_->setText(view.Running == 1 ? QStringLiteral("Running, cycle %1, %2 cycles/s   %3")
                                          .arg(view.CycleCount)
                                          .arg(rate_, 0, 'f', rate_ < 10.0 ? 1 : 0)
                                          .arg(size)
                                    : QStringLiteral("Stopped, cycle %1   %2").arg(view.CycleCount).arg(size));
  // Until a reset (Run, Restart) brings the factories back.
  QStringList disabled;
  // Caption and reason go into one arg call, so a "%2" inside a caption is not taken for a
  // placeholder.
  for (const FactoryView& f : view.Factories)
    if (!f.DisabledReason.empty())
      disabled << QStringLiteral("factory %1 disabled: %2")
                      .arg(QString::fromStdString(f.Caption), QString::fromStdString(f.DisabledReason));
  disabled_->setText(disabled.join(QStringLiteral("; ")));
  disabled_->setToolTip(disabled_->text());
  disabled_->setVisible(!disabled.isEmpty());
  state_->setToolTip(state_->text());
  if (longRound) {
    longRound_->setText(LongRoundText(*longRound));
    longRound_->setToolTip(longRound_->text());
  }
  longRound_->setVisible(longRound.has_value());
}

void RunStatusBar::ShowRecording(bool recording) { recording_->setVisible(recording); }

void RunStatusBar::NoteStopped(const QString& command) {
  showMessage(QStringLiteral("%1 stopped the module.").arg(command), kNoteMs);
}

}  // namespace vm
