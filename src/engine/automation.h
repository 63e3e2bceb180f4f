#pragma once
// The module automation run at the end of every cycle: the screen-update
// countdown, the numbered auto-save series, the automatic restart and the
// automatic wallpaper (engine/wallpaper.h writes and installs it).

#include <cstdint>
#include <string>

#include "platform/file_io.h"

namespace vm {

struct Module;

// Screen-update countdown, auto-save, auto-reset and auto-wallpaper, in this
// order. Returns false when an automatic write failed: the rest of the cycle
// is abandoned. The failure is shown once, until a write of the same series
// succeeds again, so a full disk does not raise a message box every cycle.
bool RunAutomation(Module& m);

// The name of auto-saved image number serial: AutoSaveName + "%.5d" +
// extension in AutoSaveDirectory, or in ProgramDirectory when that is empty.
// Characters of AutoSaveName that would leave the directory become '_'.
std::string AutoSaveFileName(const Module& m, std::int32_t serial, const char* extension = ".BMP");

// Advances AutoSaveSerial and writes image buffer 0 under the next name, as
// ".PNG" through the host when it auto-saves PNG. The serial advances even
// when the write fails, so the next attempt uses the next number.
FileResult SaveNextAutoImage(Module& m);

// The directory of the automatic wallpaper: the host's choice, or beside the
// auto-saved images when the host names none.
std::string AutoWallpaperDirectory(Module& m);

}  // namespace vm
