/*
 * Turns the text of an audio map into a list of bar entries and back, reads and writes it as a
 * file, and computes a bar's position from a level. Parsing goes from lines to comma-separated
 * entries to colon-separated parts, and the first error stops it with a message. Writing goes
 * through EntryText for both the one-line form and the file form, so the two agree on how an entry
 * looks and the parser can read either.
 */
#include "audio/audio_map.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "model/numbers.h"
#include "state/interactive.h"

namespace vm {
namespace {

// A carriage return counts as a blank, so files with CR LF line ends parse like the others. Line
// feeds need no care here because the text is already split at them.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool ParseWhole(std::string_view s, int& out, int lo, int hi) {
  s = Trimmed(s);
  // Three characters are enough for 100, the largest bound used here. The limit also refuses
  // padded numbers such as 0100.
  if (s.empty() || s.size() > 3) return false;
  int v = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The number must take up the whole text: 12x stops at the x and is refused. A minus sign is
  // parsed but then fails the range, as both callers' lower bounds are 0 or more.
  if (ec != std::errc() || p != s.data() + s.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

std::string Lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string BandList() {
  std::string list;
  for (const BandInfo& info : kBands) list += (list.empty() ? "" : ", ") + std::string(info.name);
  return list;
}

// One entry: BAR=BAND[:LOW..HIGH][:invert].
bool ParseEntry(std::string_view entry, BarFollow& out, std::string& error) {
  const std::string quoted = "\"" + std::string(entry) + "\"";
  const std::size_t eq = entry.find('=');
  if (eq == std::string_view::npos || !ParseWhole(entry.substr(0, eq), out.bar, 1, kInteractiveCount)) {
    error = "an audio map entry is BAR=BAND with BAR from 1 to 16, not " + quoted;
    return false;
  }
  std::string_view rest = entry.substr(eq + 1);
  std::vector<std::string_view> parts;
  // Cuts at each colon and leaves the last part for the line after the loop: "mid:20..90:invert"
  // gives mid, 20..90 and invert. There is thus at least one part, possibly empty, and parts[0]
  // can be read without a check.
  for (std::size_t colon; (colon = rest.find(':')) != std::string_view::npos; rest.remove_prefix(colon + 1))
    parts.push_back(Trimmed(rest.substr(0, colon)));
  parts.push_back(Trimmed(rest));
  const std::optional<Band> band = BandNamed(Lowered(parts[0]));
  if (!band) {
    error = "unknown band in " + quoted + " (the bands are " + BandList() + ")";
    return false;
  }
  out.band = *band;
  // The range and invert may come in either order but once each; a repeated one matches neither
  // branch below and ends in the last error.
  bool rangeGiven = false;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const std::string_view part = parts[i];
    const std::size_t dots = part.find("..");
    if (Lowered(part) == "invert" && !out.inverted) {
      out.inverted = true;
    } else if (dots != std::string_view::npos && !rangeGiven) {
      // ParseWhole trims, so blanks around the dots are allowed. Equal ends are allowed too, and
      // hold the bar at one place.
      if (!ParseWhole(part.substr(0, dots), out.low, 0, 100) || !ParseWhole(part.substr(dots + 2), out.high, 0, 100) ||
          out.low > out.high) {
        error = "the range of " + quoted +
                " is LOW..HIGH, percent from 0 to 100 with LOW no more than HIGH "
                "(:invert turns the travel over)";
        return false;
      }
      rangeGiven = true;
    } else {
      error = "an audio map entry is BAR=BAND[:LOW..HIGH][:invert], not " + quoted;
      return false;
    }
  }
  return true;
}

std::string EntryText(const BarFollow& f) {
  std::string text = std::to_string(f.bar) + "=" + std::string(InfoOf(f.band).name);
  // Defaults are left out, as the parser fills them in again: bar 2 on mid over 0..100 is written
  // as 2=mid.
  if (f.low != 0 || f.high != 100) text += ":" + std::to_string(f.low) + ".." + std::to_string(f.high);
  if (f.inverted) text += ":invert";
  return text;
}

}  // namespace

AudioMap DefaultAudioMap() {
  AudioMap map;
  const Band order[] = {Band::Sub,     Band::Bass,     Band::LowMid,     Band::Mid,
                        Band::HighMid, Band::Presence, Band::Brilliance, Band::Level};
  for (int i = 0; i < 8; ++i) map.follows.push_back(BarFollow{i + 1, order[i]});
  return map;
}

bool ParseAudioMap(std::string_view text, AudioMap& out, std::string& error, bool allowEmpty) {
  // Entries gather in a local map, so out keeps its old value when any entry fails.
  AudioMap map;
  while (!text.empty()) {
    std::size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    // The comment goes before the line is split at commas, otherwise a comma inside a comment
    // would start a new entry.
    line = line.substr(0, line.find('#'));
    while (true) {
      const std::size_t comma = line.find(',');
      const std::string_view entry = Trimmed(line.substr(0, comma));
      // Blank lines, comment lines and stray commas give empty entries, which are skipped.
      if (!entry.empty()) {
        BarFollow follow;
        if (!ParseEntry(entry, follow, error)) return false;
        const auto same = [&](const BarFollow& f) { return f.bar == follow.bar; };
        if (std::any_of(map.follows.begin(), map.follows.end(), same)) {
          error = "bar " + std::to_string(follow.bar) + " is named twice in the audio map";
          return false;
        }
        map.follows.push_back(follow);
      }
      if (comma == std::string_view::npos) break;
      line.remove_prefix(comma + 1);
    }
  }
  if (map.follows.empty() && !allowEmpty) {
    error = "the audio map names no bar (write entries such as 1=bass,2=mid)";
    return false;
  }
  // Sorting keeps the order by bar that AudioMap promises, so 3=mid,1=bass compares equal to
  // 1=bass,3=mid.
  std::sort(map.follows.begin(), map.follows.end(),
            [](const BarFollow& a, const BarFollow& b) { return a.bar < b.bar; });
  out = std::move(map);
  return true;
}

std::string AudioMapLine(const AudioMap& map) {
  std::string line;
  for (const BarFollow& f : map.follows) line += (line.empty() ? "" : ",") + EntryText(f);
  return line;
}

std::string AudioMapFileText(const AudioMap& map) {
  std::string text =
      "# Vistamill audio map: which interactive bar follows which band of a track.\n"
      "# One entry a line: BAR=BAND[:LOW..HIGH][:invert]\n"
      "#   BAR 1 to 16; BAND one of " +
      BandList() +
      ";\n"
      "#   LOW..HIGH the part of the bar's travel in percent (default 0..100);\n"
      "#   invert: the bar goes down as the band gets louder.\n";
  // Entries follow the explanation, whose lines all begin with # and are therefore skipped when
  // the file is read back.
  for (const BarFollow& f : map.follows) text += EntryText(f) + "\n";
  return text;
}

std::string AudioMapPathOf(const std::string& modulePath) { return modulePath + ".audio"; }

FileResult ReadAudioMapFile(const std::string& path, AudioMap& out, bool& found) {
  std::error_code ec;
  found = std::filesystem::exists(path, ec);
  if (!found) {
    out = DefaultAudioMap();
    return {};
  }
  // A map is a few lines; anything much longer is not one.
  constexpr std::size_t kMaxMapBytes = 64 * 1024;
  std::vector<std::uint8_t> bytes;
  // Asks for one byte more than the limit, so that a file of exactly 64 KiB passes and a longer
  // one is noticed without being read whole.
  if (FileResult r = ReadFileHead(path, kMaxMapBytes + 1, bytes); !r) return r;
  if (bytes.size() > kMaxMapBytes) return FileResult::Fail("Cannot read audio map \"" + path + "\": it is too long");
  std::string error;
  if (!ParseAudioMap(std::string(bytes.begin(), bytes.end()), out, error, true))
    return FileResult::Fail("Cannot read audio map \"" + path + "\": " + error);
  return {};
}

FileResult WriteAudioMapFile(const std::string& path, const AudioMap& map) {
  const std::string text = AudioMapFileText(map);
  return WriteFileSafely(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// The level is turned over before it is scaled, so invert swaps the ends of the given range, not
// of the whole travel. With 20..90, invert and a level of 0.25, l is 0.75, the percentage 72.5 and
// the position 23756. A NaN level lands on low, inverted or not.
std::int16_t BarPosition(const BarFollow& follow, double level) {
  double l = follow.inverted ? 1.0 - level : level;
  if (!(l > 0)) l = 0;  // NaN too
  if (l > 1) l = 1;
  const double percent = follow.low + l * (follow.high - follow.low);
  return static_cast<std::int16_t>(Round(percent * kInteractiveMaxPosition / 100.0));
}

}  // namespace vm
