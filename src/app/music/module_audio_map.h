#pragma once
// The audio map of the module in the window: read from the map file beside
// the module when another module comes, changed a bar at a time and written
// back at once. A module without a file keeps its map in memory until it
// goes.

#include <optional>
#include <string>

#include "audio/audio_map.h"

namespace vm {

class ModuleAudioMap {
 public:
  // Reads the map of the module file (empty: a module not saved) when it is
  // not the one read last. A map file that cannot be read leaves the default
  // map and fails with its line.
  FileResult Follow(const std::string& moduleFile);
  const AudioMap& Map() const { return map_; }
  // The band bar (1 .. 16) follows, if any.
  std::optional<Band> BandOf(int bar) const;
  // Bar follows band (none: no band), over its whole travel; written beside
  // the module when it has a file.
  FileResult SetBand(int bar, std::optional<Band> band);

 private:
  std::string moduleFile_;
  bool read_ = false;
  AudioMap map_ = DefaultAudioMap();
};

}  // namespace vm
