// The renderer's picture codec: Qt's image code in the plugin beside the
// renderer (a build) or in the program's library folder (installed), loaded
// the first time a run writes PNG or reads a picture.

#include <filesystem>

#include "platform/loaded_libraries.h"
#include "qt_support/picture_codec.h"

namespace vm {
namespace {

constexpr char kPlugin[] = "vistamill-pictures.so";

struct Loaded {
  const PictureCodec* codec = nullptr;
  std::string failure;
};

Loaded Load() {
  Loaded l;
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    l.failure = "Qt's image code cannot be loaded: the renderer cannot find its own folder";
    return l;
  }
  // Only these two places: never a folder of the search path a user's
  // environment can change.
  const std::filesystem::path beside = exe.parent_path() / kPlugin;
  const std::filesystem::path installed = (exe.parent_path() / VISTAMILL_PLUGINS_FROM_BIN / kPlugin).lexically_normal();
  static LoadedLibraries plugin;
  const std::filesystem::path& path = std::filesystem::exists(beside, ec) ? beside : installed;
  std::string reason;
  const PictureCodec* (*entry)() = nullptr;
  if (!plugin.Open({path.string()}, reason) || !plugin.Find(entry, kPictureCodecSymbol, reason)) {
    l.failure = "Qt's image code cannot be loaded: " + reason;
    return l;
  }
  l.codec = entry();
  return l;
}

}  // namespace

const PictureCodec* UsedPictureCodec(std::string& reason) {
  static const Loaded loaded = Load();
  if (!loaded.codec) reason = loaded.failure;
  return loaded.codec;
}

}  // namespace vm
