/*
 * Gives dialogs working copies of the module's header and trailer and writes an accepted copy back
 * whole. For a new size it rebuilds buffer 0 and then lays out the window again.
 */
#include "engine/module_dialog_rules.h"

#include <algorithm>

#include "state/module.h"
#include "platform/host.h"
#include "engine/run_commands.h"

namespace vm {

ModuleSettingsCopy BeginModuleSettings(const Module& m) { return ModuleSettingsCopy{m.Header, m.Trailer}; }

void FinishModuleSettings(Module& m, const ModuleSettingsCopy& copy, bool confirmed) {
  if (confirmed) {
    m.Header = copy.header;
    m.Trailer = copy.trailer;
  }
  m.host().InteractiveChanged();
  // Comes after the copy back, so the confirmed rate is used.
  m.Header.ScreenUpdateCountdown = m.Header.ScreenUpdateRate;
}

TModuleHeader BeginModuleCredits(const Module& m) { return m.Header; }

void FinishModuleCredits(Module& m, const TModuleHeader& copy, bool confirmed, bool readOnly) {
  if (confirmed && !readOnly) m.Header = copy;
}

void BeginNewSize(Module& m) { StopModule(m); }

void FinishNewSize(Module& m, bool confirmed, int width, int height, int clientWidth, int clientHeight) {
  if (confirmed) {
    m.canvas.FreeImageBuffer(0);
    // Sizes are forced into range: 5000 x 5 becomes 1024 x 10.
    m.canvas.CreateImageBuffer(0, std::clamp(width, kMinCanvasWidth, kMaxCanvasWidth),
                               std::clamp(height, kMinCanvasHeight, kMaxCanvasHeight));
  }
  PositionDrawBox(m, clientWidth, clientHeight);
  m.host().InvalidateWindow();
}

}  // namespace vm
