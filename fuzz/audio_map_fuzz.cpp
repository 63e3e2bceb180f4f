// Feeds arbitrary text to the audio map reader, as --audio-map and the map
// file beside a module reach it. Reading must never crash, report undefined
// behaviour or leak; a map it accepts names each bar of 1 to 16 once with a
// range inside 0 .. 100, and written out (as a line and as a file) reads back
// as the same map.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "audio/audio_map.h"

namespace {

// A broken expectation is a crash with the expectation named.
void Expect(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "expected: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  vm::AudioMap map;
  std::string error;
  if (!vm::ParseAudioMap(text, map, error)) {
    Expect(!error.empty() && error.find('\n') == std::string::npos, "a refusal is one line");
    return 0;
  }
  Expect(!map.follows.empty() && map.follows.size() <= 16, "a map names 1 to 16 bars");
  for (std::size_t i = 0; i < map.follows.size(); ++i) {
    const vm::BarFollow& f = map.follows[i];
    Expect(f.bar >= 1 && f.bar <= 16, "bars 1 to 16");
    Expect(i == 0 || map.follows[i - 1].bar < f.bar, "each bar once, in order");
    Expect(0 <= f.low && f.low <= f.high && f.high <= 100, "a range inside 0 .. 100");
    Expect(vm::BarPosition(f, 0.0) >= 0 && vm::BarPosition(f, 1.0) >= 0, "positions on the bar");
  }
  for (const std::string& written : {vm::AudioMapLine(map), vm::AudioMapFileText(map)}) {
    vm::AudioMap again;
    Expect(vm::ParseAudioMap(written, again, error) && again == map, "a written map reads back as itself");
  }
  return 0;
}
