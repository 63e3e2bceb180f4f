#include "video/video_libraries.h"

#include <cstdio>
#include <cstdlib>

#include "platform/loaded_libraries.h"

namespace vm {
namespace {

struct Loaded {
  VideoLibraries functions;
  std::string failure;  // empty when every function was found
};

const Loaded& LoadOnce() {
  static const Loaded loaded = [] {
    Loaded l;
    static LoadedLibraries libraries;
    // The sonames of the headers compiled against, so the functions have the types they declare.
    if (!libraries.Open({"libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
                         "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR),
                         "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
                         "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
                         "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR)},
                        l.failure))
      return l;
#define VM_VIDEO_FIND(name) \
  if (!libraries.Find(l.functions.name, #name, l.failure)) return l;
    VM_VIDEO_FFMPEG_FUNCTIONS(VM_VIDEO_FIND)
#undef VM_VIDEO_FIND
    return l;
  }();
  return loaded;
}

}  // namespace

const VideoLibraries* LoadVideoLibraries(std::string& reason) {
  const Loaded& l = LoadOnce();
  if (l.failure.empty()) return &l.functions;
  reason = "FFmpeg's libraries cannot be loaded: " + l.failure;
  return nullptr;
}

const VideoLibraries& VideoAv() {
  const Loaded& l = LoadOnce();
  if (!l.failure.empty()) {
    // Only a video opened without LoadVideoLibraries gets here: a fault of the program.
    std::fprintf(stderr, "FFmpeg's libraries cannot be loaded: %s\n", l.failure.c_str());
    std::abort();
  }
  return l.functions;
}

}  // namespace vm
