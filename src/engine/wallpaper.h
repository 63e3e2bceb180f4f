#pragma once
// Update Wallpaper: the canvas is written as "vmswall.bmp" into a data folder
// and the host installs it on the running desktop. The desktop calls are
// programs with argument lists (never a shell), chosen here so they can be
// tested without a desktop.

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_io.h"

namespace vm {

struct Module;

constexpr std::string_view kWallpaperFileName = "vmswall.bmp";

// Writes image buffer 0's memory block to directory/vmswall.bmp and asks the
// host to install that file. The directory is created when missing.
FileResult UpdateWallpaper(Module& m, const std::string& directory);

struct ProgramCall {
  std::string program;
  std::vector<std::string> args;
  friend bool operator==(const ProgramCall&, const ProgramCall&) = default;
};

enum class WallpaperDesktop { Unknown, Gnome, Kde, Xfce };

// The desktop named by XDG_CURRENT_DESKTOP (a colon-separated list). GNOME's
// relatives (Unity, Budgie, Cinnamon's GNOME key) read the GNOME key too.
WallpaperDesktop DetectWallpaperDesktop(std::string_view xdgCurrentDesktop);

// A custom command from the settings: its words split at blanks, "%f" replaced
// by the path (the path appended when there is no "%f"). Nothing for a blank command.
std::vector<ProgramCall> CustomWallpaperCalls(std::string_view command, const std::string& path);

// The calls that install path on that desktop; empty for Unknown. For Xfce the
// first monitor's first workspace; XfceSetImageCalls finds all of them.
std::vector<ProgramCall> DesktopWallpaperCalls(WallpaperDesktop desktop, const std::string& path);

// Lists Xfce's desktop properties; XfceSetImageCalls reads its output and sets
// every "last-image" property (one per monitor and workspace).
ProgramCall XfceListPropertiesCall();
std::vector<ProgramCall> XfceSetImageCalls(std::string_view propertyList, const std::string& path);

// file:// URI of an absolute path, with the bytes outside the unreserved set
// percent-encoded.
std::string FileUri(const std::string& path);

}  // namespace vm
