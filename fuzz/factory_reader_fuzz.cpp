// Feeds arbitrary bytes to the factory reader as Open Factory uses it: the
// record is read, appended to a module with a small canvas and reset (its
// control points, colour range and magnetics set up from the read values).
// Nothing may crash, report undefined behaviour or leak; a complete record
// serialises back to its own bytes; a short one is refused and adds nothing.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/module_files.h"
#include "model/module_file.h"
#include "platform/silent_host.h"
#include "state/module.h"

namespace {

// A broken expectation is a crash with the expectation named.
#define Require(condition) \
  ((condition) ? (void)0 : (std::fprintf(stderr, "%s:%d: expected %s\n", __FILE__, __LINE__, #condition), std::abort()))

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  vm::TFactoryRecord rec;
  const bool complete = vm::ParseFactory(bytes, rec);
  Require(complete == (size >= sizeof(vm::TFactoryRecord)));
  if (complete) {
    const std::vector<std::uint8_t> again = vm::SerializeFactory(rec);
    Require(again.size() == sizeof(vm::TFactoryRecord) && std::equal(again.begin(), again.end(), data));
  }

  vm::SilentHost host;
  vm::Module module(host);
  module.canvas.CreateImageBuffer(0, 32, 24);
  const vm::FileResult opened = vm::OpenFactoryBytes(module, "fuzz.fac", bytes);
  Require(opened.ok == complete);
  Require(module.FactoryList.size() == (complete ? 1u : 0u));
  return 0;
}
