// Feeds arbitrary bytes to the module reader as both front ends use it:
// the shared check, the parse and the open into a live module. Opening must
// never crash, report undefined behaviour, leak or allocate without bound;
// what the check lets through must open; a complete image must serialise back
// to its own bytes.
//
// The canvas a fuzz run opens is held to at most 64 x 64 pixels (the stored
// size is folded into that range, sizes of 0 and below kept) so that each run
// checks the reader rather than zero-filling a canvas of up to 4096 x 4096
// (a size of 0 or below stays, and opens as 100).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "engine/module_files.h"
#include "model/module_file.h"
#include "platform/silent_host.h"
#include "state/module.h"

namespace {

constexpr int kMaxFuzzCanvasSide = 64;

// A broken expectation is a crash with the expectation named.
#define Require(condition) \
  ((condition) ? (void)0 : (std::fprintf(stderr, "%s:%d: expected %s\n", __FILE__, __LINE__, #condition), std::abort()))

void FoldCanvasSide(std::vector<std::uint8_t>& bytes, std::size_t at) {
  if (bytes.size() < at + 2) return;
  std::int16_t side;
  std::memcpy(&side, &bytes[at], 2);
  if (side > 0) side = static_cast<std::int16_t>(1 + (side - 1) % kMaxFuzzCanvasSide);
  std::memcpy(&bytes[at], &side, 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  FoldCanvasSide(bytes, offsetof(vm::TModuleHeader, SavedCanvasWidth));
  FoldCanvasSide(bytes, offsetof(vm::TModuleHeader, SavedCanvasHeight));

  // The parse alone: never more records than the bytes hold, and a complete
  // counted image is its own serialisation.
  const vm::ParsedModule parsed = vm::ParseModule(bytes, vm::TModuleHeader{}, vm::TModuleTrailer{});
  Require(sizeof(vm::TModuleHeader) + parsed.factories.size() * sizeof(vm::TFactoryRecord) <= bytes.size() ||
          parsed.factories.empty());
  if (parsed.headerComplete && parsed.trailerComplete && parsed.header.ModuleVersion > 20 &&
      parsed.missingFactories == 0 && !parsed.negativeFactoryCount) {
    std::vector<const vm::TFactoryRecord*> records;
    for (const auto& rec : parsed.factories) records.push_back(&rec);
    const std::vector<std::uint8_t> again = vm::SerializeModule(parsed.header, records, parsed.trailer);
    Require(again.size() <= bytes.size() && std::equal(again.begin(), again.end(), bytes.begin()));
  }

  // The open, through the check both front ends make.
  vm::SilentHost host;
  vm::Module module(host);
  const bool refused = bytes.empty() || vm::IsPlainlyNotAModule(bytes);
  const vm::FileResult opened = vm::OpenModuleBytes(module, "fuzz.vmd", bytes);
  Require(opened.ok == !refused);
  if (opened) {
    // Folded sizes, 100 for a size of 0 or below, or a size whose high byte the
    // file does not hold (the low byte read, the high one New Module's 0).
    Require(module.canvas.CanvasWidth <= 255 && module.canvas.CanvasHeight <= 255);
    Require(module.FactoryList.size() == parsed.factories.size());
    std::vector<const vm::TFactoryRecord*> records;
    for (const auto& f : module.FactoryList) records.push_back(&f->rec());
    (void)vm::SerializeModule(module.Header, records, module.Trailer);
  } else {
    Require(module.FactoryList.empty() && module.ModuleFileName.empty());
  }
  return 0;
}
