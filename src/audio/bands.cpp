#include "audio/bands.h"

namespace vm {

// The level band spans the whole audible range, so that it follows the
// loudness of everything heard (a bass drum as much as a cymbal).
const std::array<BandInfo, kBandCount> kBands = {{
    {Band::Sub, "sub", 20, 60},
    {Band::Bass, "bass", 60, 250},
    {Band::LowMid, "low-mid", 250, 500},
    {Band::Mid, "mid", 500, 2000},
    {Band::HighMid, "high-mid", 2000, 4000},
    {Band::Presence, "presence", 4000, 6000},
    {Band::Brilliance, "brilliance", 6000, 20000},
    {Band::High, "high", 2000, 20000},
    {Band::Level, "level", 20, 20000},
}};

std::optional<Band> BandNamed(std::string_view name) {
  for (const BandInfo& info : kBands)
    if (info.name == name) return info.band;
  return std::nullopt;
}

}  // namespace vm
