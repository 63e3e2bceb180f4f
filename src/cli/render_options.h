#pragma once
// The command line of vistamill-render.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "audio/audio_map.h"
#include "cli/frame_pattern.h"

namespace vm {

struct RenderOptions {
  std::string module;
  std::int32_t cycles = 100;
  bool cyclesGiven = false;  // with --audio, the track's length decides unless --cycles is given
  std::optional<std::uint32_t> seed;
  std::string out;
  std::string trace;
  std::string saveModule;
  std::string autosaveDir;
  std::optional<std::uint32_t> random;  // --random SEED: a random module instead of a file
  std::string replay;  // --replay FILE.vmr: a recorded session drives the run
  std::vector<std::pair<int, std::int16_t>> interactive;  // (scroll bar 1..16, position)
  std::optional<FramePattern> frames;  // one image per chosen cycle
  std::int32_t every = 1;              // the chosen cycles: every, 2 * every, ...
  std::string video;
  int fps = 30;
  int scale = 1;
  std::string audio;                 // --audio TRACK: the bars follow it, the video carries it
  std::optional<AudioMap> audioMap;  // --audio-map MAP; else the module's map file, else the default
  bool help = false;
  bool version = false;  // --version
  int thumbnail = 0;     // > 0: --thumbnail SIZE, a bounded run written as a PNG of at most SIZE x SIZE
  // Not an option: a drawing round running longer than this gets a one-line
  // notice on stderr (zero: never). Tests shorten it.
  std::chrono::milliseconds longRoundNotice{10000};
};

// True when the options ask for any file to be written.
bool WritesSomething(const RenderOptions& options);

// Parses argv; on failure returns false and sets error to a one-line message.
bool ParseRenderOptions(const std::vector<std::string>& args, RenderOptions& out, std::string& error);

extern const char* const kRenderUsage;
// --help: every option, one line each.
extern const char* const kRenderHelp;
// The line printed when no option asks for a file and the module auto-saves
// no image within the run.
extern const char* const kNoOutputHint;

}  // namespace vm
