#include "app/presentation/screen_ticker.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace vm {
namespace {

// Whole milliseconds rounded down, so that the timer is never slower than the
// screen (60 Hz: 16 ms). A screen that states no sensible rate is taken to
// refresh 60 times a second.
int RefreshIntervalMs(const QScreen* screen) {
  const double hz = screen ? screen->refreshRate() : 0.0;
  if (!(hz >= 1.0 && hz <= 1000.0)) return 16;
  return std::max(1, static_cast<int>(1000.0 / hz));
}

}  // namespace

ScreenTicker::ScreenTicker(const QWidget& window, std::function<void()> tick) : window_(window) {
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, std::move(tick));
}

void ScreenTicker::Start() {
  timer_.setInterval(RefreshIntervalMs(window_.screen()));
  timer_.start();
}

}  // namespace vm
