// Band levels measured as the samples come (a live input) against the
// measure of the whole track: the same powers to the bit whatever the blocks
// the samples come in, the same levels where the track's start is its
// loudest, and otherwise each band against the loudest so far.

#include <gtest/gtest.h>

#include <cstring>

#include "audio/band_levels.h"
#include "support/wav_file.h"

namespace vm {
namespace {

// Tones of several bands, a beat and a click, at any rate.
MonoTrack SomeSound(int rate, double seconds) {
  MonoTrack track;
  track.sampleRate = rate;
  std::vector<float> low, high;
  test::AddTone(low, rate, 70, seconds / 2, 0.6, true);
  test::AddTone(low, rate, 180, seconds / 2, 0.3, true);
  test::AddTone(high, rate, 1500, seconds / 3, 0.2, true);
  test::AddSilence(high, rate, seconds / 3);
  test::AddTone(high, rate, 3200, seconds / 3, 0.4, true);
  track.samples.assign(std::max(low.size(), high.size()), 0.0f);
  for (std::size_t i = 0; i < low.size(); ++i) track.samples[i] += low[i];
  for (std::size_t i = 0; i < high.size(); ++i) track.samples[i] += high[i];
  if (track.samples.size() > 100) track.samples[track.samples.size() / 2] = 0.9f;
  return track;
}

bool SameBits(const std::vector<FrameLevels>& a, const std::vector<FrameLevels>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(FrameLevels)) == 0);
}

// Feeds the samples in blocks of the sizes given, the last size repeated.
template <typename Analysis>
std::vector<FrameLevels> FedInBlocks(Analysis& analysis, const std::vector<float>& samples,
                                     const std::vector<std::size_t>& blocks) {
  std::vector<FrameLevels> out;
  std::size_t at = 0;
  for (std::size_t i = 0; at < samples.size(); ++i) {
    const std::size_t size = std::min(blocks[std::min(i, blocks.size() - 1)], samples.size() - at);
    analysis.Feed(std::span<const float>(samples.data() + at, size), out);
    at += size;
  }
  analysis.Finish(out);
  return out;
}

struct FeedCase {
  int rate, fps;
  double seconds;
  std::vector<std::size_t> blocks;
};

const FeedCase kFeeds[] = {
    {44100, 60, 1.5, {1}},
    {44100, 60, 1.5, {7}},
    {44100, 60, 1.5, {735}},   // a frame's samples
    {44100, 60, 1.5, {4096}},  // a window's
    {44100, 60, 1.5, {3, 5000, 1, 90000, 17}},
    {44100, 60, 1.5, {100000000}},  // all at once
    {48000, 25, 1.2, {511}},
    {22050, 7, 2.0, {1000}},  // frames whose samples are not a whole number
    {8000, 60, 0.01, {13}},   // shorter than half a window
};

TEST(LiveBandLevels, SamplesFedInAnyBlocksGiveTheTracksBandPowersBitForBit) {
  for (const FeedCase& c : kFeeds) {
    SCOPED_TRACE(std::to_string(c.rate) + " Hz at " + std::to_string(c.fps) + " fps, first block " +
                 std::to_string(c.blocks.front()));
    const MonoTrack track = SomeSound(c.rate, c.seconds);
    const std::vector<FrameLevels> whole = TrackBandPowers(track, c.fps);
    ASSERT_EQ(static_cast<long long>(whole.size()), FramesOfTrack(track, c.fps));
    BandMeter meter(c.rate, c.fps);
    EXPECT_TRUE(SameBits(FedInBlocks(meter, track.samples, c.blocks), whole));
  }
}

TEST(LiveBandLevels, AFrameIsMeasuredOnceItsWindowHasCome) {
  // 44.1 kHz: a 4096-sample window, frames 735 samples apart at 60 fps.
  BandMeter meter(44100, 60);
  std::vector<FrameLevels> powers;
  const std::vector<float> samples(2048 + 735, 0.25f);
  meter.Feed(std::span<const float>(samples.data(), 2047), powers);
  EXPECT_EQ(powers.size(), 0u);
  meter.Feed(std::span<const float>(samples.data(), 1), powers);  // frame 0's window ends at 2048
  EXPECT_EQ(powers.size(), 1u);
  meter.Feed(std::span<const float>(samples.data(), 735), powers);
  EXPECT_EQ(powers.size(), 2u);
}

// A loud click at the very start, then quieter sound: every band is at its
// loudest in the first frame, so holding each band against the loudest so far
// is holding it against the loudest of the track.
TEST(LiveBandLevels, WhereTheStartIsTheLoudestTheLiveLevelsAreTheTracksBitForBit) {
  for (const FeedCase& c : {kFeeds[1], kFeeds[4], kFeeds[6]}) {
    MonoTrack track = SomeSound(c.rate, c.seconds);
    track.samples[0] = 1000.0f;
    const std::vector<FrameLevels> powers = TrackBandPowers(track, c.fps);
    for (const FrameLevels& p : powers)
      for (int b = 0; b < kBandCount; ++b) ASSERT_LE(p[b], powers[0][b]);
    LiveBandLevels live(c.rate, c.fps);
    EXPECT_TRUE(SameBits(FedInBlocks(live, track.samples, c.blocks), AnalyseTrack(track, c.fps).frames));
  }
}

TEST(LiveBandLevels, EachBandIsHeldAgainstTheLoudestSoFarAndAFloor) {
  constexpr int kRate = 44100, kFps = 30;
  constexpr int kMid = static_cast<int>(Band::Mid);
  auto midAt = [&](const std::vector<FrameLevels>& levels, double seconds) {
    return levels.at(static_cast<std::size_t>(seconds * kFps))[kMid];
  };
  MonoTrack track;
  track.sampleRate = kRate;
  test::AddTone(track.samples, kRate, 1000, 1.0, 0.001, true);  // 60 dB under full scale
  test::AddTone(track.samples, kRate, 1000, 1.0, 0.05, true);
  test::AddTone(track.samples, kRate, 1000, 1.0, 0.8, true);
  test::AddTone(track.samples, kRate, 1000, 1.0, 0.05, true);
  LiveBandLevels live(kRate, kFps);
  const std::vector<FrameLevels> levels = FedInBlocks(live, track.samples, {1024});
  // A faint sound is held against the floor, not against itself.
  EXPECT_LT(midAt(levels, 0.5), 0.45);
  // Each louder sound is the loudest so far; the quiet one after the loud
  // is held against the loud one, as the whole track's measure holds it.
  EXPECT_GT(midAt(levels, 1.5), 0.95);
  EXPECT_GT(midAt(levels, 2.5), 0.95);
  const double quietAfter = midAt(levels, 3.5);
  EXPECT_LT(quietAfter, 0.6);
  EXPECT_NEAR(quietAfter, midAt(AnalyseTrack(track, kFps).frames, 3.5), 1e-3);
}

}  // namespace
}  // namespace vm
