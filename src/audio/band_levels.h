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

#include <array>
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
constexpr double kAttackSeconds = 0.010;
constexpr double kReleaseSeconds = 0.200;

// The frames a track of this many samples fills at fps: every frame that
// starts before the track ends.
long long FramesOfTrack(const MonoTrack& track, int fps);

// The levels of every frame of the track (fps 1 .. 240).
BandLevels AnalyseTrack(const MonoTrack& track, int fps);

}  // namespace vm
