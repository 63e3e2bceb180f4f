/*
 * Packs a time of day into a seed; equal times give equal seeds, and 13:45 makes the low half
 * 3373.
 */
#include "state/random.h"

#include "platform/host.h"

namespace vm {

std::uint32_t RandomGenerator::SeedFromClock(const ClockTime& t) {
  const std::uint32_t low = static_cast<std::uint32_t>(t.hour * 256 + t.minute) & 0xFFFFu;
  const std::uint32_t high = static_cast<std::uint32_t>(t.second * 256 + t.hundredths) & 0xFFFFu;
  return (high << 16) | low;
}

}  // namespace vm
