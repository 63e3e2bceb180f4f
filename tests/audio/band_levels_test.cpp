// Band levels of tracks written here: tones in each band in turn, a click
// train, loud and quiet masters of one track.

#include "audio/band_levels.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/wav_file.h"

namespace vm {
namespace {

constexpr int kRate = 44100;

BandLevels LevelsOfFile(const std::string& path, int fps) {
  MonoTrack track;
  const FileResult r = ReadMonoTrack(path, track);
  EXPECT_TRUE(r) << r.message;
  return AnalyseTrack(track, fps);
}

BandLevels LevelsOf(const test::TempDir& dir, const std::vector<float>& samples, int fps,
                    test::WavSamples kind = test::WavSamples::Int16) {
  const std::string path = dir.File("t.wav");
  test::WriteWav(path, kRate, 1, samples, kind);
  return LevelsOfFile(path, fps);
}

double LevelAt(const BandLevels& levels, double seconds, Band band) {
  return levels.frames.at(static_cast<std::size_t>(seconds * levels.fps))[static_cast<int>(band)];
}

struct ToneCase {
  Band band;
  double hz;
};

// A tone well inside each frequency band, 0.5 s each with 0.4 s of silence
// before.
const ToneCase kTones[] = {{Band::Sub, 32},       {Band::Bass, 120},      {Band::LowMid, 350},      {Band::Mid, 1000},
                           {Band::HighMid, 2800}, {Band::Presence, 5000}, {Band::Brilliance, 11000}};
constexpr double kGap = 0.4, kTone = 0.5;

double ToneStart(int i) { return kGap + i * (kGap + kTone); }

TEST(BandLevels, EachToneRaisesItsOwnBandAtItsOwnFrames) {
  test::TempDir dir;
  std::vector<float> samples;
  for (const ToneCase& t : kTones) {
    test::AddSilence(samples, kRate, kGap);
    test::AddTone(samples, kRate, t.hz, kTone, 0.5, true);
  }
  test::AddSilence(samples, kRate, kGap);
  constexpr int kFps = 20;
  const BandLevels levels = LevelsOf(dir, samples, kFps);
  ASSERT_EQ(static_cast<long long>(levels.frames.size()), static_cast<long long>(samples.size()) * kFps / kRate);
  for (int i = 0; i < static_cast<int>(std::size(kTones)); ++i) {
    const ToneCase& t = kTones[i];
    SCOPED_TRACE(std::string(InfoOf(t.band).name));
    const double start = ToneStart(i);
    // Before the tone its band is low (what is left is the release of the
    // band below's leakage); within 0.1 s of the tone's start it is up; in the
    // middle of it the band is at its loudest and louder than every other
    // frequency band.
    EXPECT_LT(LevelAt(levels, start - 0.1, t.band), 0.25);
    EXPECT_GT(LevelAt(levels, start + 0.1, t.band), 0.8);
    const FrameLevels& middle = levels.frames[static_cast<std::size_t>((start + kTone / 2) * kFps)];
    EXPECT_GT(middle[static_cast<int>(t.band)], 0.95);
    const auto loudest = std::max_element(middle.begin(), middle.begin() + static_cast<int>(Band::Brilliance) + 1);
    EXPECT_EQ(loudest - middle.begin(), static_cast<int>(t.band));
    for (const ToneCase& other : kTones) {
      if (other.band != t.band) {
        EXPECT_LT(middle[static_cast<int>(other.band)], 0.5) << InfoOf(other.band).name;
      }
    }
    // The wide treble band and the overall level.
    const bool treble = t.band == Band::HighMid || t.band == Band::Presence || t.band == Band::Brilliance;
    EXPECT_EQ(middle[static_cast<int>(Band::High)] > 0.9, treble);
    EXPECT_GT(middle[static_cast<int>(Band::Level)], 0.9);
    // After it, every band falls.
    EXPECT_LT(LevelAt(levels, start + kTone + kGap - 0.05, Band::Level), 0.5);
  }
}

TEST(BandLevels, AClickRisesAtItsFrameAndFallsBeforeTheNext) {
  test::TempDir dir;
  constexpr int kFps = 30;
  constexpr double kPeriod = 0.5, kFirst = 0.25;
  std::vector<float> samples(static_cast<std::size_t>(3 * kRate), 0.0f);
  std::vector<double> clicks;
  for (double t = kFirst; t + kPeriod < 3; t += kPeriod) {  // each with the half period after it
    clicks.push_back(t);
    const auto at = static_cast<std::size_t>(t * kRate);
    for (std::size_t i = 0; i < 44; ++i) samples[at + i] = (i % 2 ? -0.9f : 0.9f);  // 1 ms of a buzz
  }
  const BandLevels levels = LevelsOf(dir, samples, kFps);
  constexpr int kLevel = static_cast<int>(Band::Level);
  for (double t : clicks) {
    SCOPED_TRACE("click at " + std::to_string(t) + " s");
    const auto frame = static_cast<long long>(t * kFps + 0.5);
    long long peak = frame - 3;
    for (long long f = frame - 3; f <= frame + 3; ++f)
      if (levels.frames[f][kLevel] > levels.frames[peak][kLevel]) peak = f;
    EXPECT_LE(std::abs(peak - frame), 1);
    EXPECT_GT(levels.frames[peak][kLevel], 0.6);
    EXPECT_LT(levels.frames[frame - 3][kLevel], 0.5 * levels.frames[peak][kLevel]);
    const auto halfway = static_cast<std::size_t>((t + kPeriod / 2) * kFps);
    EXPECT_LT(levels.frames.at(halfway)[kLevel], 0.5 * levels.frames[peak][kLevel]);
  }
}

// Music of several bands at once, with a beat.
std::vector<float> SomeMusic() {
  std::vector<float> samples;
  for (int bar = 0; bar < 4; ++bar) {
    std::vector<float> low, high;
    test::AddTone(low, kRate, 55 + 20 * bar, 0.15, 0.6, true);  // the beat
    test::AddTone(low, kRate, 55 + 20 * bar, 0.25, 0.2, true);
    test::AddTone(high, kRate, 1800 + 900 * bar, 0.4, 0.2, true);
    for (std::size_t i = 0; i < low.size(); ++i) samples.push_back(low[i] + high[i]);
  }
  return samples;
}

TEST(BandLevels, TheSameTrackGivesTheSameLevelsBitForBit) {
  test::TempDir dir;
  const std::string path = dir.File("music.wav");
  test::WriteWav(path, kRate, 1, SomeMusic());
  const BandLevels first = LevelsOfFile(path, 30), second = LevelsOfFile(path, 30);
  ASSERT_FALSE(first.frames.empty());
  EXPECT_EQ(first.frames, second.frames);
}

TEST(BandLevels, ALoudAndAQuietMasterMoveAlike) {
  test::TempDir dir;
  const std::vector<float> loud = SomeMusic();
  auto scaled = [&](float gain) {
    std::vector<float> s = loud;
    for (float& v : s) v *= gain;
    return s;
  };
  // A quarter of the amplitude in float samples is the same numbers, scaled
  // exactly: the same levels to the bit.
  EXPECT_EQ(LevelsOf(dir, loud, 25, test::WavSamples::Float32).frames,
            LevelsOf(dir, scaled(0.25f), 25, test::WavSamples::Float32).frames);
  // A master 20 dB quieter in 16-bit samples reads alike but for rounding,
  // wherever the music moves a bar visibly (in the bands it hardly reaches
  // the 16-bit noise floor is 20 dB nearer in the quiet master).
  const BandLevels a = LevelsOf(dir, loud, 25), b = LevelsOf(dir, scaled(0.1f), 25);
  ASSERT_EQ(a.frames.size(), b.frames.size());
  int compared = 0;
  for (std::size_t f = 0; f < a.frames.size(); ++f)
    for (int band = 0; band < kBandCount; ++band)
      if (a.frames[f][band] > 0.25) {
        ++compared;
        ASSERT_NEAR(a.frames[f][band], b.frames[f][band], 0.02) << "frame " << f << " band " << band;
      }
  EXPECT_GT(compared, static_cast<int>(a.frames.size()));
}

TEST(BandLevels, TheScaleIsInDecibelsBelowTheBandsLoudest) {
  test::TempDir dir;
  std::vector<float> samples;
  test::AddTone(samples, kRate, 1000, 1, 0.8);
  test::AddTone(samples, kRate, 1000, 1, 0.4);     // 6.02 dB down
  test::AddTone(samples, kRate, 1000, 2, 0.0008);  // 60 dB down: below the scale
  const BandLevels levels = LevelsOf(dir, samples, 30, test::WavSamples::Float32);
  // A steady tone's measure wavers by a few tenths of a decibel with the
  // phase of its cycles in the window.
  EXPECT_NEAR(LevelAt(levels, 0.7, Band::Mid), 1.0, 0.01);
  EXPECT_NEAR(LevelAt(levels, 1.7, Band::Mid), 1 - 6.0206 / kLevelRangeDb, 0.01);
  EXPECT_NEAR(LevelAt(levels, 3.9, Band::Mid), 0.0, 1e-3);  // once the release has let go
}

TEST(BandLevels, StereoIsMixedToTheMeanOfItsChannels) {
  test::TempDir dir;
  const std::vector<float> mono = SomeMusic();
  std::vector<float> both, leftOnly, opposite;
  for (float s : mono) {
    both.insert(both.end(), {s, s});
    leftOnly.insert(leftOnly.end(), {s, 0.0f});
    opposite.insert(opposite.end(), {s, -s});
  }
  auto levels = [&](const std::vector<float>& stereo) {
    test::WriteWav(dir.File("s.wav"), kRate, 2, stereo, test::WavSamples::Float32);
    return LevelsOfFile(dir.File("s.wav"), 30).frames;
  };
  const std::vector<FrameLevels> reference = LevelsOf(dir, mono, 30, test::WavSamples::Float32).frames;
  EXPECT_EQ(levels(both), reference);
  EXPECT_EQ(levels(leftOnly), reference);  // half of each sample: the same levels, normalised
  for (const FrameLevels& f : levels(opposite))
    for (double l : f) ASSERT_EQ(l, 0.0);  // the channels cancel: silence
}

TEST(BandLevels, EveryFrameThatStartsInTheTrackIsMeasured) {
  struct Case {
    std::size_t samples;
    int fps;
    long long frames;
  };
  for (const Case& c : {Case{44100, 30, 30}, Case{44101, 30, 31}, Case{1, 30, 1}, Case{0, 30, 0},
                        Case{44100 * 2, 24, 48}, Case{1470, 30, 1}, Case{1471, 30, 2}}) {
    MonoTrack track{kRate, std::vector<float>(c.samples, 0.0f)};
    EXPECT_EQ(FramesOfTrack(track, c.fps), c.frames) << c.samples << " samples at " << c.fps;
    EXPECT_EQ(static_cast<long long>(AnalyseTrack(track, c.fps).frames.size()), c.frames);
  }
}

}  // namespace
}  // namespace vm
