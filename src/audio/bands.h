#pragma once
// The named bands a track is measured in: seven frequency bands from the
// lowest audible bass to the top of the treble, one wide band of the whole
// treble, and the overall level. Their order is the default mapping's order
// (bar 1 follows the first band, ...).

#include <array>
#include <optional>
#include <string_view>

namespace vm {

enum class Band { Sub, Bass, LowMid, Mid, HighMid, Presence, Brilliance, High, Level };
constexpr int kBandCount = 9;

struct BandInfo {
  Band band;
  std::string_view name;  // as written in an audio map
  double lowHz, highHz;   // the bins from lowHz up to (not including) highHz
};

// Every band, in the order of Band.
extern const std::array<BandInfo, kBandCount> kBands;

inline const BandInfo& InfoOf(Band b) { return kBands[static_cast<int>(b)]; }
std::optional<Band> BandNamed(std::string_view name);

}  // namespace vm
