#include "engine/module_dialog_rules.h"

#include <algorithm>
#include <charconv>

#include "engine/module.h"
#include "platform/host.h"

namespace vm {

ModuleSettingsCopy BeginModuleSettings(const Module& m) { return ModuleSettingsCopy{m.Header, m.Trailer}; }

void FinishModuleSettings(Module& m, const ModuleSettingsCopy& copy, bool confirmed) {
  if (confirmed) {
    m.Header = copy.header;
    m.Trailer = copy.trailer;
  }
  m.host().InteractiveChanged();
  m.Header.ScreenUpdateCountdown = m.Header.ScreenUpdateRate;
}

TModuleHeader BeginModuleCredits(const Module& m) { return m.Header; }

void FinishModuleCredits(Module& m, const TModuleHeader& copy, bool confirmed, bool readOnly) {
  if (confirmed && !readOnly) m.Header = copy;
}

int SpinEditValue(std::string_view text, int minimum, int maximum) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error == std::errc::invalid_argument || end != text.data() + text.size()) return minimum;
  if (error == std::errc::result_out_of_range) return text.front() == '-' ? minimum : maximum;
  return static_cast<int>(std::clamp<long long>(value, minimum, maximum));
}

void BeginNewSize(Module& m) { m.Stop(); }

void FinishNewSize(Module& m, bool confirmed, int width, int height, int clientWidth, int clientHeight) {
  if (confirmed) {
    m.canvas.FreeImageBuffer(0);
    m.canvas.CreateImageBuffer(0, std::clamp(width, kMinCanvasWidth, kMaxCanvasWidth),
                               std::clamp(height, kMinCanvasHeight, kMaxCanvasHeight));
  }
  m.PositionDrawBox(clientWidth, clientHeight);
  m.host().InvalidateWindow();
}

}  // namespace vm
