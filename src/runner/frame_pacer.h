#pragma once
// When the front end takes the runner's frame: at once when a frame comes
// after a quiet spell, then on every tick of a repeating timer at the
// display's rate for as long as frames keep coming. The timer never waits
// for a frame to restart it, so a module publishing faster than the display
// is shown at the display's full rate; the first tick that finds nothing new
// stops it, so an idle window does not wake at the display's rate.

#include <functional>

namespace vm {

class FramePacer {
 public:
  // The repeating timer, as the front end provides it.
  struct Ticker {
    virtual ~Ticker() = default;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual bool Active() const = 0;
  };

  // take() presents the frame's changes and says whether there were any.
  FramePacer(Ticker& ticker, std::function<bool()> take) : ticker_(ticker), take_(std::move(take)) {}

  // The runner said a frame is waiting.
  void FrameReady() {
    if (ticker_.Active()) return;
    if (take_()) ticker_.Start();
  }
  // The timer's period passed.
  void Tick() {
    if (!take_()) ticker_.Stop();
  }

 private:
  Ticker& ticker_;
  std::function<bool()> take_;
};

}  // namespace vm
