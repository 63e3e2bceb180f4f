/*
 * Keeps the audio map of one module at a time: another module's file replaces the map held, and a
 * change to a single bar goes straight back to that file.
 */
#include "app/music/module_audio_map.h"

#include <algorithm>

namespace vm {

FileResult ModuleAudioMap::Follow(const std::string& moduleFile) {
  if (read_ && moduleFile == moduleFile_) return {};
  // Marked before the file is read, so a map that cannot be read is reported once and not tried
  // again while the same module stays.
  read_ = true;
  moduleFile_ = moduleFile;
  map_ = DefaultAudioMap();
  if (moduleFile.empty()) return {};
  bool found = false;
  AudioMap read;
  if (FileResult r = ReadAudioMapFile(AudioMapPathOf(moduleFile), read, found); !r) return r;
  map_ = read;
  return {};
}

std::optional<Band> ModuleAudioMap::BandOf(int bar) const {
  for (const BarFollow& f : map_.follows)
    if (f.bar == bar) return f.band;
  return std::nullopt;
}

FileResult ModuleAudioMap::SetBand(int bar, std::optional<Band> band) {
  std::vector<BarFollow>& follows = map_.follows;
  const auto it = std::find_if(follows.begin(), follows.end(), [&](const BarFollow& f) { return f.bar == bar; });
  if (it != follows.end() && band) {
    it->band = *band;
  } else if (it != follows.end()) {
    follows.erase(it);
  } else if (band) {
    // upper_bound keeps the list in bar order: bar 5 added to 2, 4, 9 lands before 9.
    follows.insert(
        std::upper_bound(follows.begin(), follows.end(), bar, [](int b, const BarFollow& f) { return b < f.bar; }),
        BarFollow{bar, *band});
  }
  if (moduleFile_.empty()) return {};
  return WriteAudioMapFile(AudioMapPathOf(moduleFile_), map_);
}

}  // namespace vm
