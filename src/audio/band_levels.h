#pragma once
// The levels of a track's bands, one set per video frame, from 0 (silence, or
// 48 dB or more under the band's loudest moment) to 1 (the band at its
// loudest in the whole track).
//
// For frame i at f frames a second the measure is taken over a window of
// about 90 ms centred on the frame's time i / f: the mono samples there are
// shaped by a smooth window, transformed by libavutil's real DFT (in double),
// and the power of the bins inside each band's frequencies summed. Each
// band's power is then
//   - normalised: divided by the band's greatest power over the track (but by
//     no less than the overall level's greatest power 40 dB down, so that a
//     band holding nothing but faint noise stays low), which makes a loud and
//     a quiet master of one track read alike;
//   - put on a decibel scale: level = 1 + 10 log10(power / reference) / 48,
//     held to 0 .. 1;
//   - smoothed with an attack and a release: each frame moves the level a
//     part a = dt / (tau + dt) of the way to the new measure (dt = 1 / f), with
//     tau = 10 ms while it rises and 200 ms while it falls, so that a beat
//     reads as a quick rise and a slower fall.
// Every step is plain double arithmetic in a fixed order (no library
// logarithm), so a track gives the same levels, bit for bit, on every run.
//
// A live input (LiveBandLevels) is measured the same way as its samples come,
// each frame once the end of its window has come. Not knowing what is still
// to come, it holds each band against the loudest the band was so far, and
// never against less than a full-scale tone kLiveFloorDb down, so that the
// faint noise of a quiet room does not fill the bars before a sound comes.

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "audio/bands.h"
#include "audio/track_reader.h"

namespace vm {

using FrameLevels = std::array<double, kBandCount>;  // by Band

struct BandLevels {
  int fps = 0;
  std::vector<FrameLevels> frames;  // frame i at time i / fps
};

constexpr double kLevelRangeDb = 48;
constexpr double kBandFloorDb = 40;
constexpr double kLiveFloorDb = 30;
constexpr double kAttackSeconds = 0.010;
constexpr double kReleaseSeconds = 0.200;

// The frames a track of this many samples fills at fps: every frame that
// starts before the track ends.
long long FramesOfTrack(const MonoTrack& track, int fps);

// The levels of every frame of the track (fps 1 .. 240).
BandLevels AnalyseTrack(const MonoTrack& track, int fps);

// Each band's power in every frame's window, before normalisation.
std::vector<FrameLevels> TrackBandPowers(const MonoTrack& track, int fps);

// The attack and release, a frame at a time.
class LevelSmoother {
 public:
  explicit LevelSmoother(int fps);
  // x becomes the smoothed level.
  void Step(FrameLevels& x);

 private:
  double attack_ = 0, release_ = 0;
  FrameLevels y_{};
};

struct BandMeasure;

// TrackBandPowers of samples fed in blocks of any size: the same powers, bit
// for bit, as each frame's window fills.
class BandMeter {
 public:
  BandMeter(int sampleRate, int fps);
  ~BandMeter();
  BandMeter(BandMeter&&) noexcept;
  BandMeter(const BandMeter&) = delete;
  BandMeter& operator=(const BandMeter&) = delete;

  // Takes the next samples; appends the powers of the frames whose windows
  // they complete.
  void Feed(std::span<const float> samples, std::vector<FrameLevels>& powers);
  // The samples have ended: appends the powers of the frames left, with
  // silence after the end (a track's last frames).
  void Finish(std::vector<FrameLevels>& powers);
  // The power a full-scale tone gives in its bin.
  double FullScalePower() const;

 private:
  void MeasureNext(std::vector<FrameLevels>& powers);
  void DropUnneeded();

  std::unique_ptr<BandMeasure> measure_;
  long long next_ = 0;       // the next frame to measure
  long long total_ = 0;      // samples fed
  long long heldFrom_ = 0;   // the sample held_[0] is
  std::vector<float> held_;  // from the next frame's window on
};

// The levels of a live input, frame by frame as its samples come.
class LiveBandLevels {
 public:
  LiveBandLevels(int sampleRate, int fps);
  // Appends the levels of the frames the samples complete.
  void Feed(std::span<const float> samples, std::vector<FrameLevels>& levels);
  void Finish(std::vector<FrameLevels>& levels);

 private:
  void Level(std::vector<FrameLevels>& levels, std::size_t from);

  BandMeter meter_;
  LevelSmoother smoother_;
  double least_;
  FrameLevels peak_{};
};

}  // namespace vm
