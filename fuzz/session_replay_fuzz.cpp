// Feeds arbitrary text to the reader of recorded sessions and replays what it
// accepts as --replay does, on the interactive example folded to a small
// canvas. Neither may crash, report undefined behaviour or leak; what the
// reader accepts must write back to a text that reads the same; a replay
// never runs more cycles than the session says (the cycles of its resets and
// of its end, and one more for the cycle that shows the run going another
// way), and one that ends with the run following the recording ends at the
// session's end cycle.
//
// Each run replays at most kFuzzCycles cycles, so that it checks the reader
// and the player rather than the drawing. The seed's high byte gives the
// module a reset rate of 0 to 31 (0 for every seed below 2^24), so the
// module's own resets meet the recorded ones.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/cycle_driver.h"
#include "engine/module_files.h"
#include "engine/run_commands.h"
#include "engine/session.h"
#include "model/discarding.h"
#include "platform/file_io.h"
#include "platform/silent_host.h"
#include "state/module.h"

namespace {

constexpr int kFuzzCycles = 120;
constexpr std::int16_t kCanvasWidth = 48, kCanvasHeight = 36;

// A broken expectation is a crash with the expectation named.
#define Require(condition) \
  ((condition) ? (void)0 : (std::fprintf(stderr, "%s:%d: expected %s\n", __FILE__, __LINE__, #condition), std::abort()))

const std::vector<std::uint8_t>& ExampleModule() {
  static const std::vector<std::uint8_t> bytes = [] {
    std::vector<std::uint8_t> b;
    Require(vm::ReadWholeFile(VISTAMILL_EXAMPLES_DIR "/play.vmd", b).ok);
    Require(b.size() >= sizeof(vm::TModuleHeader));
    std::memcpy(&b[offsetof(vm::TModuleHeader, SavedCanvasWidth)], &kCanvasWidth, 2);
    std::memcpy(&b[offsetof(vm::TModuleHeader, SavedCanvasHeight)], &kCanvasHeight, 2);
    return b;
  }();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  vm::Session session;
  if (!vm::ParseSession(text, session)) return 0;

  const std::string written = vm::SessionText(session);
  vm::Session again;
  Require(vm::ParseSession(written, again).ok);
  Require(vm::SessionText(again) == written);
  const std::int64_t total = session.TotalCycles();
  Require(total >= 0 && total <= vm::kMaxSessionCycles);

  vm::SilentHost host;
  vm::Module m(host);
  Require(vm::OpenModuleBytes(m, "fuzz.vmd", ExampleModule()).ok);
  m.Header.AutoResetRate = static_cast<std::int16_t>((session.seed >> 24) % 32);
  m.FixedClockSeed = session.seed;
  vm::SessionPlayer player(session);
  vm::Discarding([&] { vm::RunModule(m); });
  player.ApplyDue(m);
  int cycles = 0;
  while (player.Unfinished(m) && m.Running && cycles < kFuzzCycles) {
    vm::Discarding([&] { vm::RunCycle(m); });
    player.ApplyDue(m);
    ++cycles;
  }
  Require(cycles <= total + 1);
  if (!player.Unfinished(m) && player.Divergence().empty()) Require(m.CycleCount == session.endCycle);
  return 0;
}
