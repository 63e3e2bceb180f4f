#pragma once
// The frame pacer's timer on the desktop: a repeating precise timer at the
// refresh rate of the screen the window is on.

#include <QTimer>
#include <functional>

#include "runner/frame_pacer.h"

class QWidget;

namespace vm {

class ScreenTicker : public FramePacer::Ticker {
 public:
  ScreenTicker(const QWidget& window, std::function<void()> tick);

  // Each start takes the rate afresh: the window may have moved to another screen.
  void Start() override;
  void Stop() override { timer_.stop(); }
  bool Active() const override { return timer_.isActive(); }

 private:
  const QWidget& window_;
  QTimer timer_;
};

}  // namespace vm
