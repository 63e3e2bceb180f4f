/*
 * Turns the argument list into a RenderOptions in two stages: a loop checks values as it meets
 * them, then the combinations are checked, which has to wait because options may come in any
 * order. The first problem found sets error and ends the parse, with out possibly half filled by
 * then. The usage, help and hint texts are kept beside the parser, so a new option needs its
 * branch, its line in the help and, if it writes a file, a place in WritesSomething.
 */
#include "cli/render_options.h"

#include <charconv>
#include <limits>

#include "platform/quoted_text.h"
#include "video/video_encoder.h"

namespace vm {

// Printed by main under the error message when parsing fails; kRenderHelp is the longer text for
// --help.
const char* const kRenderUsage =
    "usage: vistamill-render MODULE.vmd [--cycles N] [--seed S] [--out FILE.bmp|FILE.png]\n"
    "                        [--trace FILE] [--save-module FILE.vmd] [--autosave-dir DIR]\n"
    "                        [--interactive N=POS]... [--frames PATTERN] [--every K]\n"
    "                        [--video FILE.mp4|FILE.webm|FILE.gif [--fps F] [--scale S]] [--help]\n"
    "                        [--thumbnail SIZE] [--replay FILE.vmr] [--version]\n"
    "                        [--audio TRACK [--audio-map MAP]]";

// The defaults and limits in this text are typed by hand, not built from RenderOptions or
// constants such as kMaxVideoFps, so a change to either has to be made here as well.
const char* const kRenderHelp =
    "usage: vistamill-render MODULE.vmd [options]\n"
    "  --cycles N          run N cycles (default 100; 0 runs nothing)\n"
    "  --seed S            use S for every reseed from the clock (0 to 4294967295)\n"
    "  --out FILE          write the canvas after the last cycle (.bmp as in memory, or .png)\n"
    "  --trace FILE        write the trace lines to FILE (it replaces the previous one when the run ends)\n"
    "  --save-module FILE  write the module as it is after the run\n"
    "  --autosave-dir DIR  put the module's auto-saved images in DIR (default: the current working folder)\n"
    "  --random SEED       draw the random module of SEED (0 to 4294967295) instead of a file\n"
    "  --interactive N=POS set interactive bar N (1 to 16) to POS before running\n"
    "  --replay FILE.vmr   run a recorded session: its seed, its events at their cycles, up to its end\n"
    "  --frames PATTERN    write the canvas of every chosen cycle, PATTERN with one %d or %0Nd (f%05d.png)\n"
    "  --every K           the chosen cycles are K, 2K, 3K, ... (default 1)\n"
    "  --video FILE        write the chosen cycles as MP4 (H.264), WebM (VP9) or GIF, by extension\n"
    "  --fps F             frames per second of the video (default 30; 1 to 240, GIF 1 to 50)\n"
    "  --scale S           enlarge the video 1, 2 or 4 times, pixels kept sharp (default 1)\n"
    "  --audio TRACK       a music video: the bars follow the track's bands, the video (MP4, WebM) carries it\n"
    "  --audio-map MAP     bars to bands, e.g. 1=bass,2=mid:20..90,3=high:invert (default: MODULE.audio, else 1-8)\n"
    "  --thumbnail SIZE    a file manager's preview, seed 1, 2 s and bounded memory: --out FILE.png of SIZE pixels\n"
    "  --help              print this and exit\n"
    "  --version           print the version and exit";

// RunRender prints this and returns 0: asking for no output is not treated as a failure.
const char* const kNoOutputHint =
    "no output asked for, nothing was run: add --out FILE.png, --frames PATTERN or --video FILE.mp4 (--help lists "
    "every option)";

namespace {

// Takes the whole text or nothing: from_chars has to stop exactly at the end, so "12x", " 5" and
// "+5" are refused. The range is checked in long long before the cast, so lo and hi must fit T; on
// failure out keeps its value.
template <typename T>
bool ParseInteger(const std::string& text, T& out, long long lo, long long hi) {
  long long v = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || p != end || text.empty() || v < lo || v > hi) return false;
  out = static_cast<T>(v);
  return true;
}

// suffix must be in lower case, because only s is folded: "A.PNG" matches ".png". Just the ASCII
// letters are folded, so the locale has no influence.
bool EndsWithIgnoringCase(const std::string& s, const std::string& suffix) {
  if (s.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    char c = s[s.size() - suffix.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

// --audio makes a music video or its frames, at the frame rate of --fps.
FileResult CheckAudioOptions(const RenderOptions& out, bool videoSettingGiven) {
  if (out.audio.empty()) {
    if (out.audioMap) return FileResult::Fail("--audio-map says which bars follow --audio; give it too");
    return {};
  }
  if (VideoFormatOf(out.video) == VideoFormat::Gif)
    return FileResult::Fail("a GIF has no sound: write the music video as .mp4 or .webm to use --audio");
  // Numbered frames alone are enough: the bars still follow the track, and no video carries the
  // sound.
  if (out.video.empty() && !out.frames)
    return FileResult::Fail("--audio makes a music video: give --video FILE.mp4 (or .webm) or --frames PATTERN");
  if (!out.replay.empty())
    return FileResult::Fail("a recorded session already holds the bars' moves: give --replay or --audio, not both");
  // --fps is accepted without --video here, because RunRender passes it to the track follower. A
  // scale other than 1 would have nothing to enlarge.
  if (videoSettingGiven && out.video.empty() && out.scale != 1)
    return FileResult::Fail("--scale sets up --video; give it too");
  return {};
}

}  // namespace

// Naming --autosave-dir counts as output by itself; RunRender looks at the module's own auto-save
// rate only when this returns false.
bool WritesSomething(const RenderOptions& options) {
  return !options.out.empty() || !options.trace.empty() || !options.saveModule.empty() ||
         !options.autosaveDir.empty() || options.frames || !options.video.empty();
}

// out should come in with its defaults: fields that no option names keep what they hold, and the
// checks at the end read them.
bool ParseRenderOptions(const std::vector<std::string>& args, RenderOptions& out, std::string& error) {
  // Flags are needed because --every 1 or --fps 30 equals the default, so the value alone cannot
  // tell that the option was given.
  bool everyGiven = false, videoSettingGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like, so --seed -1 reaches the range check instead
    // of being read as an option. Moving i keeps the loop from seeing the value again; a still
    // refers to the option's name.
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = "option " + a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--cycles") {
      if (!value(v)) return false;
      // 0 is valid: with no track or session, RunRender skips the cycles and writes the outputs
      // from the module as opened.
      if (!ParseInteger(v, out.cycles, 0, std::numeric_limits<std::int32_t>::max())) {
        error = "--cycles needs a whole number of cycles, not " + Quoted(v);
        return false;
      }
      out.cyclesGiven = true;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      // Parsed into a plain integer first, so out.seed stays empty unless the value is good. That
      // keeps --seed 0 distinct from no seed, where a random module uses its own number.
      std::uint32_t s = 0;
      if (!ParseInteger(v, s, 0, std::numeric_limits<std::uint32_t>::max())) {
        error = "--seed needs a number from 0 to 4294967295, not " + Quoted(v);
        return false;
      }
      out.seed = s;
    } else if (a == "--out") {
      if (!value(out.out)) return false;
      if (!EndsWithIgnoringCase(out.out, ".bmp") && !EndsWithIgnoringCase(out.out, ".png")) {
        error = "--out must name a .bmp or .png file, not " + QuotedFileName(out.out);
        return false;
      }
    } else if (a == "--trace") {
      if (!value(out.trace)) return false;
    } else if (a == "--save-module") {
      if (!value(out.saveModule)) return false;
    } else if (a == "--random") {
      if (!value(v)) return false;
      std::uint32_t s = 0;
      if (!ParseInteger(v, s, 0, std::numeric_limits<std::uint32_t>::max())) {
        error = "--random needs a seed from 0 to 4294967295, not " + Quoted(v);
        return false;
      }
      out.random = s;
    } else if (a == "--replay") {
      if (!value(out.replay)) return false;
    } else if (a == "--autosave-dir") {
      if (!value(out.autosaveDir)) return false;
    } else if (a == "--interactive") {
      if (!value(v)) return false;
      // "3=-200" splits into bar 3 and position -200. A missing side, or a second '=', fails in
      // ParseInteger. The range 1 to 16 matters later, as RunRender uses bar - 1 as an index.
      const std::size_t eq = v.find('=');
      int bar = 0;
      std::int16_t pos = 0;
      if (eq == std::string::npos || !ParseInteger(v.substr(0, eq), bar, 1, 16) ||
          !ParseInteger(v.substr(eq + 1), pos, -32768, 32767)) {
        error = "--interactive needs N=POS with N from 1 to 16 and a 16-bit POS, not " + Quoted(v);
        return false;
      }
      // Repeats are kept in order and applied in order, so the last position given for a bar wins.
      out.interactive.emplace_back(bar, pos);
    } else if (a == "--frames") {
      if (!value(v)) return false;
      // error goes along to Parse, so the message for a bad pattern comes from there.
      out.frames = FramePattern::Parse(v, error);
      if (!out.frames) return false;
    } else if (a == "--every") {
      if (!value(v)) return false;
      if (!ParseInteger(v, out.every, 1, std::numeric_limits<std::int32_t>::max())) {
        error = "--every needs a whole number of cycles from 1, not " + Quoted(v);
        return false;
      }
      everyGiven = true;
    } else if (a == "--video") {
      if (!value(out.video)) return false;
      if (!VideoFormatOf(out.video)) {
        error = "--video must name a .mp4, .webm or .gif file, not " + QuotedFileName(out.video);
        return false;
      }
    } else if (a == "--fps") {
      if (!value(v)) return false;
      // Only the general limit can be checked now, because --video may come later and turn out to
      // be a GIF.
      if (!ParseInteger(v, out.fps, 1, kMaxVideoFps)) {
        error = "--fps needs a whole number of frames per second from 1 to " + std::to_string(kMaxVideoFps) + ", not " +
                Quoted(v);
        return false;
      }
      videoSettingGiven = true;
    } else if (a == "--scale") {
      if (!value(v)) return false;
      // The range alone would let 3 through; IsVideoScale makes the final choice.
      if (!ParseInteger(v, out.scale, 1, 4) || !IsVideoScale(out.scale)) {
        error = "--scale needs 1, 2 or 4, not " + Quoted(v);
        return false;
      }
      videoSettingGiven = true;
    } else if (a == "--audio") {
      if (!value(out.audio)) return false;
    } else if (a == "--audio-map") {
      if (!value(v)) return false;
      // Creates the map that ParseAudioMap fills, and makes a repeated --audio-map start from a
      // new one.
      out.audioMap.emplace();
      if (!ParseAudioMap(v, *out.audioMap, error)) return false;
    } else if (a == "--help") {
      out.help = true;
    } else if (a == "--version") {
      out.version = true;
    } else if (a == "--thumbnail") {
      if (!value(v)) return false;
      if (!ParseInteger(v, out.thumbnail, 1, 4096)) {
        error = "--thumbnail needs a size from 1 to 4096 pixels, not " + Quoted(v);
        return false;
      }
    } else if (a.size() > 1 && a[0] == '-' && a != "-") {
      error = "unknown option " + Quoted(a);
      return false;
    } else if (out.module.empty()) {
      // A lone "-" also arrives here and is taken as the module's name.
      out.module = a;
    } else {
      error = "only one module file can be given (" + QuotedFileName(out.module) + " and " + QuotedFileName(a) + ")";
      return false;
    }
  }
  // Returns before the combination checks, so --help needs no module; a bad argument anywhere on
  // the line has already failed in the loop.
  if (out.help || out.version) return true;
  if (everyGiven && !out.frames && out.video.empty()) {
    error = "--every chooses the cycles of --frames or --video; give one of them";
    return false;
  }
  if (FileResult r = CheckAudioOptions(out, videoSettingGiven); !r) {
    error = r.message;
    return false;
  }
  // With --audio these two settings were already judged by CheckAudioOptions.
  if (videoSettingGiven && out.video.empty() && out.audio.empty()) {
    error = "--fps and --scale set up --video; give it too";
    return false;
  }
  // --fps 60 passes the loop and is stopped here for a GIF; the default of 30 is within the limit.
  if (VideoFormatOf(out.video) == VideoFormat::Gif && out.fps > kMaxGifFps) {
    error = "--fps of a GIF is at most " + std::to_string(kMaxGifFps) + " (its delays are hundredths of a second)";
    return false;
  }
  if (out.random && !out.module.empty()) {
    error = "give a module file or --random SEED, not both";
    return false;
  }
  // Past this check exactly one of module and random is set, and RunRender chooses between them on
  // that basis.
  if (out.module.empty() && !out.random) {
    error = "no module file given";
    return false;
  }
  // A missing --out fails here too, since an empty name cannot end in ".png". --cycles, --seed and
  // --interactive stay allowed, as RenderThumbnail reads them.
  if (out.thumbnail > 0 && (!EndsWithIgnoringCase(out.out, ".png") || !out.trace.empty() || !out.saveModule.empty() ||
                            !out.autosaveDir.empty() || out.frames || !out.video.empty())) {
    error = "--thumbnail writes one picture only, named by --out FILE.png";
    return false;
  }
  return true;
}

}  // namespace vm
