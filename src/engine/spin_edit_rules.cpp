/*
 * Brings numbers and typed text into a spin edit's limits as 16-bit values. Text is parsed at 64
 * bits and then clamped by the same rule as a plain number.
 */
#include "engine/spin_edit_rules.h"

#include <algorithm>
#include <charconv>

namespace vm {

SpinLimits EffectiveRange(SpinLimits limits) {
  if (limits.Unlimited()) return {-32768, 32767};
  // Limits given in reverse are put in order: 100 and 5 become 5..100.
  const std::int32_t lo = std::clamp<std::int32_t>(std::min(limits.Min, limits.Max), -32768, 32767);
  const std::int32_t hi = std::clamp<std::int32_t>(std::max(limits.Min, limits.Max), -32768, 32767);
  return {lo, hi};
}

std::int16_t ClampSpinValue(SpinLimits limits, std::int64_t value) {
  const SpinLimits range = EffectiveRange(limits);
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, range.Min, range.Max));
}

std::int16_t ReadSpinText(SpinLimits limits, std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // from_chars accepts a minus sign but no plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec == std::errc::invalid_argument || end != text.data() + text.size())
    return ClampSpinValue(limits, limits.Min);
  // Digits beyond 64 bits still count as a number, and the sign picks the end of the range.
  if (ec == std::errc::result_out_of_range) value = text.front() == '-' ? INT64_MIN : INT64_MAX;
  return ClampSpinValue(limits, value);
}

}  // namespace vm
