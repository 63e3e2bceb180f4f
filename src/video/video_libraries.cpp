/*
 * Resolves FFmpeg's functions at run time into one table shared by the whole process. The first
 * call of either accessor builds a function-local static, and later calls reuse it.
 */
#include "video/video_libraries.h"

#include "platform/loaded_libraries.h"

namespace vm {
namespace {

// The major version pasted into each name comes from the headers: a major of 58 gives
// libavutil.so.58.
const LoadedFunctions<VideoLibraries>& Functions() {
  // The sonames of the headers compiled against, so the functions have the types they declare.
  static const LoadedFunctions<VideoLibraries> loaded(
      "FFmpeg's libraries",
      {"libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
       "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR),
       "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR), "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
       "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR)},
      [](const LoadedLibraries& libraries, VideoLibraries& functions, std::string& failure) {
// Turns each listed name into a lookup that fills the pointer of that name; the first one not
// found ends the loading with false.
#define VM_VIDEO_FIND(name) \
  if (!libraries.Find(functions.name, #name, failure)) return false;
        VM_VIDEO_FFMPEG_FUNCTIONS(VM_VIDEO_FIND)
#undef VM_VIDEO_FIND
        return true;
      });
  return loaded;
}

}  // namespace

const VideoLibraries* LoadVideoLibraries(std::string& reason) { return Functions().Get(reason); }

const VideoLibraries& VideoAv() { return Functions().Loaded(); }

}  // namespace vm
