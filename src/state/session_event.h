#pragma once
// One thing a user did to a running module, with the cycle after which it
// took effect: the unit of a recorded session. A session replayed applies the
// same events after the same cycles and so draws what the window drew.

#include <cstdint>

namespace vm {

enum class SessionEventKind : std::uint8_t {
  MarkerPress,    // factory, button, ctrl, x, y (relative to the marker)
  MarkerMove,     // factory, x, y
  MarkerRelease,  // factory, ctrl
  StrokePress,    // button, x, y (canvas pixels)
  StrokeMove,     // x, y
  StrokeRelease,
  Interactive,  // bar 1..16, position
  MasterColor,  // colour 1..8, 0x00BBGGRR
  Restart,      // Module > Restart, or the automatic restart timer
  Run,          // Module > Run
  Stop,         // Module > Stop
  Clear,        // Module > Clear
  // Not something the user did: the module's cycle count went back to 0 (a
  // Run, a restart, the module's own reset rate). The events after it count
  // from 0 again; a replay does not apply it but waits for its own module to
  // reset there.
  CountReset,
};

struct SessionEvent {
  std::int32_t cycle = 0;  // the module's cycle count when it took effect
  SessionEventKind kind = SessionEventKind::StrokeRelease;
  int factory = -1;  // index in the factory list, for the marker events
  int a = 0, b = 0, c = 0, d = 0;
};

}  // namespace vm
