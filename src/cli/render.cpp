#include "cli/render.h"

#include <filesystem>
#include <memory>

#include "cli/headless_host.h"
#include "cli/interruption.h"
#include "cli/long_round_notice.h"
#include "cli/progress_bar.h"
#include "cli/thumbnail.h"
#include "engine/cycle_driver.h"
#include "engine/module_files.h"
#include "engine/random_module.h"
#include "engine/run_commands.h"
#include "audio/music_bars.h"
#include "audio/track_follower.h"
#include "engine/session.h"
#include "model/discarding.h"
#include "platform/quoted_text.h"
#include "qt_support/canvas_image_file.h"
#include "state/module.h"
#include "video/video_encoder.h"

namespace vm {
namespace {

std::string ExecutableDirectory() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "./";
  return exe.parent_path().string() + "/";
}

std::string CurrentDirectory() {
  std::error_code ec;
  const std::filesystem::path cwd = std::filesystem::current_path(ec);
  return ec ? std::string(".") : cwd.string();
}

int Fail(std::FILE* err, const std::string& message) {
  std::fprintf(err, "vistamill-render: %s\n", message.c_str());
  return 1;
}

// The status of a render ended by Ctrl+C or SIGTERM, as shells report one.
constexpr int kInterruptedStatus = 130;

// The outputs of a chosen cycle n: its numbered frame and the video's next frame.
FileResult WriteChosenCycle(const Module& m, const RenderOptions& options, std::int32_t n, VideoEncoder& video) {
  if (options.frames) {
    if (FileResult r = SaveCanvasImage(m, options.frames->NameOf(n)); !r) return r;
  }
  if (!options.video.empty()) return video.AddFrame(m.canvas);
  return {};
}

// Whether a run of the given number of cycles saves an image of the module's
// auto-save series: its first cycle comes within the run and before the
// first automatic restart (a restart in that very cycle comes after the save).
bool AutoSavesWithin(const Module& m, std::int64_t cycles) {
  const std::int16_t rate = m.Header.AutoSaveRate, reset = m.Header.AutoResetRate;
  return rate > 0 && cycles >= rate && (reset <= 0 || reset >= rate);
}

}  // namespace

int RunRender(const RenderOptions& options, HeadlessHost& host, std::FILE* err) {
  if (options.thumbnail > 0) return RenderThumbnail(options, host, err);
  if (!options.trace.empty()) {
    if (FileResult r = host.CollectTrace(options.trace); !r) return Fail(err, r.message);
  }

  auto module = std::make_unique<Module>(host);
  module->ProgramDirectory = ExecutableDirectory();
  module->FixedClockSeed = options.seed;
  // The auto-saved series goes where a command-line user expects output.
  module->AutoSaveDirectory = options.autosaveDir.empty() ? CurrentDirectory() : options.autosaveDir;
  if (options.random) {
    // The picture of a random module is as reproducible as the module itself.
    MakeRandomModule(*module, *options.random);
    if (!options.seed) module->FixedClockSeed = options.random;
  } else if (FileResult r = OpenModuleFile(*module, options.module); !r) {
    return Fail(err, r.message);
  }

  for (const auto& [bar, pos] : options.interactive) module->Interactive.Position[bar - 1] = pos;

  // A recorded session decides the seed, the events and how long the run is.
  Session session;
  std::optional<SessionPlayer> player;
  if (!options.replay.empty()) {
    std::vector<std::uint8_t> bytes;
    if (FileResult r = ReadWholeFile(options.replay, bytes); !r) return Fail(err, r.message);
    if (FileResult r = ParseSession(std::string(bytes.begin(), bytes.end()), session); !r)
      return Fail(err, "Cannot replay " + QuotedFileName(options.replay) + ": " + r.message);
    module->FixedClockSeed = session.seed;
    player.emplace(session);
  }

  // A module that auto-saves writes its own series: that is output enough.
  if (!WritesSomething(options) && !AutoSavesWithin(*module, player ? session.endCycle : options.cycles)) {
    std::fprintf(err, "vistamill-render: %s\n", kNoOutputHint);
    return 0;
  }
  // A sound track decides how long the run is, and moves the bars.
  std::optional<TrackFollower> track;
  if (!options.audio.empty()) {
    const TrackFollowing following{options.audio,
                                   options.audioMap,
                                   options.module,
                                   options.fps,
                                   options.every,
                                   options.cyclesGiven ? std::optional(options.cycles) : std::nullopt,
                                   !options.video.empty()};
    if (FileResult r = track.emplace().Load(following); !r) return Fail(err, r.message);
  }
  const std::int32_t cycles = track ? track->Cycles() : options.cycles;
  // From here on an interruption ends the render between cycles, so that the
  // video begun below is removed.
  CatchInterruptions(&module->Cancel);
  VideoEncoder video;
  if (!options.video.empty()) {
    VideoSettings settings{options.fps, options.scale};
    if (track) {
      settings.soundRate = track->SoundRate();
      settings.soundChannels = track->SoundChannels();
    }
    const FileResult r =
        video.Open(options.video, module->canvas.CanvasWidth, module->canvas.CanvasHeight, settings);
    if (!r) return Fail(err, r.message);
  }

  if (cycles > 0 || player) {
    ProgressBar progress(err, player ? session.TotalCycles() : cycles,
                         track ? static_cast<long long>(options.fps) * options.every : 0);
    LongRoundNotice longRounds(*module, err, options.longRoundNotice);
    Discarding([&] { RunModule(*module); });
    if (player) player->ApplyDue(*module);
    for (std::int32_t i = 0; (player ? player->Unfinished(*module) : i < cycles) && module->Running &&
                             !Interrupted();
         ++i) {
      if (track) track->BeforeCycle(*module, i);
      longRounds.CycleStarted(i + 1);
      Discarding([&] { RunCycle(*module); });
      longRounds.CycleEnded();
      if (player) player->ApplyDue(*module);
      if (Interrupted()) break;
      const std::int32_t n = i + 1;
      if (n % options.every == 0) {
        if (FileResult r = WriteChosenCycle(*module, options, n, video); !r) return Fail(err, r.message);
        if (track) {
          const long long frame = n / options.every - 1;
          if (frame == 0 && !ReadsAMappedBar(module->Interactive, track->Map()))
            std::fprintf(err, "vistamill-render: %s\n", kNothingFollowsTheMusic);
          const FileResult r = track->SoundUpTo(
              frame, [&](const float* samples, int count) { return video.AddSound(samples, count); });
          if (!r) return Fail(err, r.message);
        }
      }
      progress.Update(n);
    }
  }
  // The handler stays until the video is in place or removed, so that an
  // interruption during its last frames still ends the render as one.
  bool videoWritten = false;
  if (!options.video.empty() && !Interrupted()) {
    const FileResult r = video.Finish(&Interrupted);
    if (!r && !Interrupted()) return Fail(err, r.message);
    videoWritten = static_cast<bool>(r);
  }
  CatchInterruptions(nullptr);
  if (player && !player->Divergence().empty())
    return Fail(err, "Cannot replay \"" + options.replay + "\": the run went another way than the recording (" +
                         player->Divergence() + ")");
  if (Interrupted()) {
    std::fprintf(err, "vistamill-render: interrupted; %s\n",
                 videoWritten ? "the outputs of the end of the run are not written"
                              : "the video and the outputs of the end of the run are not written");
    return kInterruptedStatus;
  }
  if (!options.trace.empty()) {
    if (FileResult r = host.FinishTrace(); !r) return Fail(err, r.message);
  }

  if (!options.out.empty()) {
    if (FileResult r = SaveCanvasImage(*module, options.out); !r) return Fail(err, r.message);
  }
  if (!options.saveModule.empty()) {
    if (FileResult r = SaveModuleFile(*module, options.saveModule); !r) return Fail(err, r.message);
  }
  return 0;
}

}  // namespace vm
