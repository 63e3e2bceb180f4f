#pragma once
// Which interactive bars follow which band of a track: the audio map. It is
// written as entries BAR=BAND[:LOW..HIGH][:invert], separated by commas or
// lines, for example "1=bass,2=mid:20..90,3=high:invert":
//   BAR      the interactive bar, 1 to 16, named once at most;
//   BAND     a band of bands.h (sub, bass, low-mid, mid, high-mid, presence,
//            brilliance, high, level);
//   LOW..HIGH the part of the bar's travel the band moves it over, in percent
//            (0..100 unless given): silence puts the bar at LOW, the band at
//            its loudest at HIGH;
//   invert   turns the travel over: silence at HIGH, loudest at LOW.
// A '#' starts a comment that runs to the end of its line. The same text is
// the file saved beside a module (NAME.vmd.audio); the module file itself
// does not change.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "audio/bands.h"
#include "platform/file_io.h"

namespace vm {

struct BarFollow {
  int bar = 1;  // 1 .. 16
  Band band = Band::Level;
  int low = 0, high = 100;  // percent of the bar's travel, low <= high
  bool inverted = false;
  bool operator==(const BarFollow&) const = default;
};

struct AudioMap {
  std::vector<BarFollow> follows;  // by bar, each bar once
  bool operator==(const AudioMap&) const = default;
};

// Bars 1 to 8 follow the first eight bands in order, sub to level.
AudioMap DefaultAudioMap();

// Parses the text; on failure returns false with error set to a one-line
// reason naming the entry. A text naming no bar is refused unless allowEmpty
// (a map file whose last bar was let go).
bool ParseAudioMap(std::string_view text, AudioMap& out, std::string& error, bool allowEmpty = false);

// The map as one command-line value ("1=bass,2=mid:20..90").
std::string AudioMapLine(const AudioMap& map);
// The map as its file: a comment saying how to read and change it, then one
// entry a line. ParseAudioMap reads it back as the same map.
std::string AudioMapFileText(const AudioMap& map);

// The map file of a module: the module's file name with ".audio" added.
std::string AudioMapPathOf(const std::string& modulePath);

// Reads a map file. A file that does not exist gives the default map and
// found = false; a file of comments alone, a map of no bar; a file that cannot be read or parsed fails, the message
// naming the file and the entry.
FileResult ReadAudioMapFile(const std::string& path, AudioMap& out, bool& found);
FileResult WriteAudioMapFile(const std::string& path, const AudioMap& map);

// Where the band's level (0 .. 1) puts the bar: 0 .. 32767, rounded half to even.
std::int16_t BarPosition(const BarFollow& follow, double level);

}  // namespace vm
