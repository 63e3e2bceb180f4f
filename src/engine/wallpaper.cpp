/*
 * Saves the canvas as an image file and works out which programs with which arguments make a
 * desktop show it. UpdateWallpaper saves first and then hands the path to the host. The remaining
 * functions only build ProgramCall values or text and run nothing, so they depend on their
 * arguments alone. Desktop detection picks the entry in DesktopWallpaperCalls, while a custom
 * command and the Xfce property list have their own builders.
 */
#include "engine/wallpaper.h"

#include <filesystem>

#include "state/module.h"
#include "platform/host.h"
#include "engine/module_files.h"

namespace vm {
namespace {

// Empty pieces are dropped, so "a::b" split at ':' gives "a" and "b". The parts are views into
// text, which must outlive them.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (!text.empty()) {
    const std::size_t at = text.find(separator);
    std::string_view part = text.substr(0, at);
    if (!part.empty()) parts.push_back(part);
    // After the last piece there is no separator to skip; npos + 1 would wrap to 0 and the loop
    // would never end.
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
  }
  return parts;
}

// Folds only A to Z, so the result does not depend on the locale.
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

ProgramCall XfceSet(std::string_view property, const std::string& path) {
  return {"xfconf-query", {"-c", "xfce4-desktop", "-p", std::string(property), "-s", path}};
}

}  // namespace

FileResult UpdateWallpaper(Module& m, const std::string& directory) {
  // Taking an error code keeps a failure from throwing; a folder that could not be made then shows
  // as a failed save.
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  const std::string path = (std::filesystem::path(directory) / kWallpaperFileName).string();
  // The host is asked to install only after a successful save.
  if (FileResult r = SaveImageFile(m, path); !r) return r;
  m.host().InstallWallpaper(path);
  return {};
}

WallpaperDesktop DetectWallpaperDesktop(std::string_view xdgCurrentDesktop) {
  // The first recognised name decides and unknown ones are passed over: "Foo:KDE" gives Kde.
  for (std::string_view name : SplitAt(xdgCurrentDesktop, ':')) {
    if (SameLetters(name, "GNOME") || SameLetters(name, "Unity") || SameLetters(name, "Budgie") ||
        SameLetters(name, "GNOME-Classic") || SameLetters(name, "ubuntu"))
      return WallpaperDesktop::Gnome;
    if (SameLetters(name, "KDE")) return WallpaperDesktop::Kde;
    if (SameLetters(name, "XFCE")) return WallpaperDesktop::Xfce;
  }
  return WallpaperDesktop::Unknown;
}

std::vector<ProgramCall> CustomWallpaperCalls(std::string_view command, const std::string& path) {
  const std::vector<std::string_view> words = SplitAt(command, ' ');
  if (words.empty()) return {};
  ProgramCall call{std::string(words[0]), {}};
  bool placed = false;
  // Starts at 1 because word 0 is the program, where "%f" is not replaced.
  for (std::size_t i = 1; i < words.size(); ++i) {
    std::string word(words[i]);
    // The search resumes behind the inserted path, so a "%f" within the path itself is not
    // replaced again and again. With path /a/b.bmp, "--file=%f" becomes "--file=/a/b.bmp".
    for (std::size_t at = word.find("%f"); at != std::string::npos; at = word.find("%f", at + path.size())) {
      word.replace(at, 2, path);
      placed = true;
    }
    call.args.push_back(word);
  }
  if (!placed) call.args.push_back(path);
  return {call};
}

std::vector<ProgramCall> DesktopWallpaperCalls(WallpaperDesktop desktop, const std::string& path) {
  switch (desktop) {
    case WallpaperDesktop::Gnome: {
      // These keys take a URI, not a plain path, and the light and dark styles each have their
      // own.
      const std::string uri = FileUri(path);
      return {{"gsettings", {"set", "org.gnome.desktop.background", "picture-uri", uri}},
              {"gsettings", {"set", "org.gnome.desktop.background", "picture-uri-dark", uri}}};
    }
    case WallpaperDesktop::Kde:
      return {{"plasma-apply-wallpaperimage", {path}}};
    case WallpaperDesktop::Xfce:
      return {XfceSet("/backdrop/screen0/monitor0/workspace0/last-image", path)};
    case WallpaperDesktop::Unknown:
      break;
  }
  return {};
}

ProgramCall XfceListPropertiesCall() { return {"xfconf-query", {"-c", "xfce4-desktop", "-l"}}; }

std::vector<ProgramCall> XfceSetImageCalls(std::string_view propertyList, const std::string& path) {
  constexpr std::string_view kSuffix = "/last-image";
  std::vector<ProgramCall> calls;
  for (std::string_view line : SplitAt(propertyList, '\n')) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    // Only a full property path counts: it starts with '/' and has something before the suffix.
    if (line.size() > kSuffix.size() && line.substr(line.size() - kSuffix.size()) == kSuffix && line.front() == '/')
      calls.push_back(XfceSet(line, path));
  }
  return calls;
}

std::string FileUri(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  // Unsigned, since a negative char would give a negative index into kHex. A space (0x20) becomes
  // "%20".
  for (const unsigned char c : path) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

}  // namespace vm
