#pragma once
// The status bar under the canvas: whether the module runs, its cycle count
// and cycles per second, the canvas size, a note while one round takes long,
// the factories an error shut down, "Recording" while a session is recorded,
// and, for a few seconds, which command stopped the module. However long its
// texts, it never widens the window: a text that does not fit is cut, and
// shown whole in its tooltip.

#include <QElapsedTimer>
#include <QStatusBar>
#include <optional>

class QLabel;

namespace vm {

struct LongRoundStatus;
struct ModuleView;

class RunStatusBar : public QStatusBar {
  Q_OBJECT
 public:
  explicit RunStatusBar(QWidget* parent);

  // cyclesRun counts every cycle the runner has run; the rate is taken from
  // it between two calls.
  void Show(const ModuleView& view, long long cyclesRun, const std::optional<LongRoundStatus>& longRound);
  // Says for a few seconds that `command` stopped the running module.
  void NoteStopped(const QString& command);
  // The "Recording" indicator.
  void ShowRecording(bool recording);

  QLabel* RunState() const { return state_; }
  QLabel* LongRound() const { return longRound_; }
  QLabel* Disabled() const { return disabled_; }
  QLabel* Recording() const { return recording_; }

 private:
  QLabel* state_;
  QLabel* longRound_;
  QLabel* disabled_;
  QLabel* recording_;
  QElapsedTimer rateClock_;
  long long rateCycles_ = 0;
  double rate_ = 0.0;
};

}  // namespace vm
