#pragma once
// The time of day by the local clock, as the clock reseed of the random
// generator reads it (hundredths of a second), for the hosts without a
// windowing system's own clock.

#include "platform/host.h"

namespace vm {

ClockTime LocalClockTime();

}  // namespace vm
