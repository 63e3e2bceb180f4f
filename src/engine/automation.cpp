#include "engine/automation.h"

#include <cstdio>
#include <filesystem>

#include "engine/cycle_driver.h"
#include "state/module.h"
#include "engine/wallpaper.h"
#include "model/numbers.h"
#include "platform/host.h"
#include "engine/run_commands.h"

namespace vm {
namespace {

std::string ImageDirectory(const Module& m) {
  return m.AutoSaveDirectory.empty() ? m.ProgramDirectory : m.AutoSaveDirectory;
}

std::string InDirectory(const std::string& directory, const std::string& name) {
  return (std::filesystem::path(directory) / name).string();
}

// AutoSaveName comes from the module file: it names a file, never a path.
std::string AsFileNamePart(std::string text) {
  for (char& c : text)
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) c = '_';
  return text;
}

bool IsDue(std::int16_t rate, std::int32_t cycle) { return rate > 0 && cycle > 0 && cycle % rate == 0; }

FileResult WriteCanvas(const Module& m, const std::string& path) { return WriteFileSafely(path, m.canvas.Block(0)); }

// True when the write succeeded. A failure is shown only when the previous
// write of its series succeeded.
bool Succeeded(Module& m, const FileResult& result, bool& failureShown) {
  if (result.ok) {
    failureShown = false;
    return true;
  }
  if (!failureShown) ShowCycleMessage(m, result.message);
  failureShown = true;
  return false;
}

}  // namespace

std::string AutoSaveFileName(const Module& m, std::int32_t serial, const char* extension) {
  char number[16];
  std::snprintf(number, sizeof number, "%.5d", static_cast<int>(serial));
  return InDirectory(ImageDirectory(m), AsFileNamePart(m.Header.AutoSaveName.str()) + number + extension);
}

FileResult SaveNextAutoImage(Module& m) {
  m.AutoSaveSerial = Wrap32(static_cast<std::int64_t>(m.AutoSaveSerial) + 1);
  if (m.host().AutoSavesPng()) return m.host().WritePng(m.canvas, AutoSaveFileName(m, m.AutoSaveSerial, ".PNG"));
  return WriteCanvas(m, AutoSaveFileName(m, m.AutoSaveSerial));
}

std::string AutoWallpaperDirectory(Module& m) {
  std::string directory = m.host().WallpaperDirectory();
  return directory.empty() ? ImageDirectory(m) : directory;
}

bool RunAutomation(Module& m) {
  TModuleHeader& h = m.Header;
  // The cycle presents the changed area when the countdown is 0; reloading it
  // here makes that happen every ScreenUpdateRate cycles.
  if (h.ScreenUpdateCountdown == 0) h.ScreenUpdateCountdown = h.ScreenUpdateRate;
  if (h.ScreenUpdateCountdown > 0) h.ScreenUpdateCountdown = static_cast<std::int16_t>(h.ScreenUpdateCountdown - 1);

  if (IsDue(h.AutoSaveRate, m.CycleCount) && !Succeeded(m, SaveNextAutoImage(m), m.AutoSaveFailureShown)) return false;
  // Restart sets CycleCount to 0, so a wallpaper due in the same cycle is not made.
  if (h.AutoResetRate > 0 && m.CycleCount >= h.AutoResetRate) RestartModule(m);
  if (IsDue(h.AutoWallpaperRate, m.CycleCount) &&
      !Succeeded(m, UpdateWallpaper(m, AutoWallpaperDirectory(m)), m.WallpaperFailureShown))
    return false;
  return true;
}

}  // namespace vm
