// Music videos: what measuring a track costs beside the cycles it moves, and
// what the sound adds to an export. Both paired in one run, so that the
// ratios do not depend on how busy the machine is.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>

#include "audio/band_levels.h"
#include "cli/headless_host.h"
#include "cli/render.h"
#include "cli/render_options.h"
#include "engine/cycle_driver.h"
#include "engine/module_files.h"
#include "engine/run_commands.h"
#include "model/discarding.h"
#include "paired_ratio.h"
#include "platform/silent_host.h"
#include "state/module.h"

namespace vm {
namespace {

constexpr int kRate = 44100, kFps = 30;
// A light and a heavy module of the gallery (about 15 us and 3 ms a cycle).
std::string GalleryModule(const benchmark::State& state) {
  return std::string(VISTAMILL_EXAMPLES_DIR) + (state.range(0) == 0 ? "/gallery/aurora.vmd" : "/gallery/currents.vmd");
}

// A second of something like music: a bass beat under a chord.
std::vector<float> SecondOfMusic() {
  std::vector<float> s(kRate);
  for (int i = 0; i < kRate; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double beat = std::fmod(t, 0.5) < 0.1 ? 0.6 : 0.1;
    s[i] = static_cast<float>(beat * std::sin(2 * std::numbers::pi * 60 * t) +
                              0.1 * std::sin(2 * std::numbers::pi * 440 * t) +
                              0.05 * std::sin(2 * std::numbers::pi * 3300 * t));
  }
  return s;
}

// The analysis of ten seconds of audio at 30 frames a second, against the
// 300 cycles of a gallery module that ten seconds of video run at --every 1.
void BM_AnalysisBesideCycles(benchmark::State& state) {
  MonoTrack track{kRate, {}};
  for (int second = 0; second < 10; ++second) {
    const std::vector<float> s = SecondOfMusic();
    track.samples.insert(track.samples.end(), s.begin(), s.end());
  }
  SilentHost host;
  Module m(host);
  if (!OpenModuleFile(m, GalleryModule(state))) {
    state.SkipWithError("cannot open the gallery module");
    return;
  }
  m.FixedClockSeed = 1;
  Discarding([&] { RunModule(m); });
  RunPaired(
      state, PairedRatio::TimesReference, [&] { benchmark::DoNotOptimize(AnalyseTrack(track, kFps)); },
      [&] {
        for (int i = 0; i < 10 * kFps; ++i) Discarding([&] { RunCycle(m); });
      });
  state.counters["audio_s"] = 10;
  state.counters["cycles_run"] = m.CycleCount;
}
BENCHMARK(BM_AnalysisBesideCycles)->Arg(0)->Arg(1)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

// A two-second MP4 of the gallery module, with the track (decoded, measured,
// its bars moved, its sound encoded and muxed) against the same video without.
void BM_ExportWithSoundBesideWithout(benchmark::State& state) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vistamill-music-bench";
  std::filesystem::create_directories(dir);
  const std::string track = (dir / "track.wav").string();
  {
    std::vector<float> s = SecondOfMusic(), two = s;
    two.insert(two.end(), s.begin(), s.end());
    std::FILE* f = std::fopen(track.c_str(), "wb");
    auto put = [&](std::uint32_t v, int n) {
      for (int i = 0; i < n; ++i) std::fputc(static_cast<int>(v >> (8 * i)) & 0xFF, f);
    };
    std::fwrite("RIFF", 1, 4, f);
    put(36 + 4 * static_cast<std::uint32_t>(two.size()), 4);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put(16, 4), put(3, 2), put(1, 2), put(kRate, 4), put(4 * kRate, 4), put(4, 2), put(32, 2);
    std::fwrite("data", 1, 4, f);
    put(4 * static_cast<std::uint32_t>(two.size()), 4);
    std::fwrite(two.data(), 4, two.size(), f);
    std::fclose(f);
  }
  std::FILE* devnull = std::fopen("/dev/null", "w");
  auto render = [&](bool withSound) {
    RenderOptions o;
    o.module = GalleryModule(state);
    o.seed = 1;
    o.video = (dir / (withSound ? "with.mp4" : "without.mp4")).string();
    o.fps = kFps;
    if (withSound) {
      o.audio = track;
    } else {
      o.cycles = 2 * kFps;
    }
    HeadlessHost host(devnull);
    if (RunRender(o, host, devnull) != 0) state.SkipWithError("the render failed");
  };
  RunPaired(
      state, PairedRatio::TimesReference, [&] { render(true); }, [&] { render(false); }, PairedClock::Wall);
  std::fclose(devnull);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ExportWithSoundBesideWithout)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vm
