#pragma once
// The rules every spin edit of the settings dialogs follows: a typed value is
// brought into the edit's range, a text that is not a number reads as the
// edit's minimum, and an edit without limits (minimum and maximum both 0)
// takes the full 16-bit range.

#include <cstdint>
#include <string_view>

namespace vm {

struct SpinLimits {
  std::int32_t Min = 0;
  std::int32_t Max = 0;
  bool Unlimited() const { return Min == 0 && Max == 0; }
};

constexpr SpinLimits kNoLimits{};

// The range a value is kept in: the limits, or -32768..32767 without limits.
SpinLimits EffectiveRange(SpinLimits limits);

// The value brought into the range.
std::int16_t ClampSpinValue(SpinLimits limits, std::int64_t value);

// The value a spin edit holds for its text. A text that is not a whole number
// reads as the edit's minimum: for an edit without limits that is 0, the
// minimum it was designed with, not -32768.
std::int16_t ReadSpinText(SpinLimits limits, std::string_view text);

}  // namespace vm
