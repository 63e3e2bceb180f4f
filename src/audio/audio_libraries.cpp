/*
 * Loads FFmpeg's libraries at run time and fills a table of function pointers from them. Both
 * public functions share one static object, built on the first call, so LoadAudioLibraries has to
 * succeed before AudioAv is used.
 */
#include "audio/audio_libraries.h"

#include "platform/loaded_libraries.h"

namespace vm {
namespace {

const LoadedFunctions<AudioLibraries>& Functions() {
  // The sonames of the headers compiled against, so the functions have the types they declare.
  static const LoadedFunctions<AudioLibraries> loaded(
      "FFmpeg's libraries",
      {"libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
       "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR),
       "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
       "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR)},
      [](const LoadedLibraries& libraries, AudioLibraries& functions, std::string& failure) {
// The name serves both as the table's member and as the symbol looked up; the first one not found
// ends the load as a failure.
#define VM_AUDIO_FIND(name) \
  if (!libraries.Find(functions.name, #name, failure)) return false;
        VM_AUDIO_FFMPEG_FUNCTIONS(VM_AUDIO_FIND)
#undef VM_AUDIO_FIND
        return true;
      });
  return loaded;
}

}  // namespace

const AudioLibraries* LoadAudioLibraries(std::string& reason) { return Functions().Get(reason); }

const AudioLibraries& AudioAv() { return Functions().Loaded(); }

}  // namespace vm
