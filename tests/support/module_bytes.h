#pragma once
// Module files as bytes for the tests that hand a module to a copy or a
// runner: the first example, and a module whose one round outlasts any test.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/factory_commands.h"
#include "engine/module_files.h"
#include "platform/silent_host.h"
#include "state/module.h"
#include "support/endless_round.h"

namespace vm::test {

inline std::vector<std::uint8_t> FirstExampleBytes() {
  SilentHost host;
  Module m(host);
  m.canvas.CreateImageBuffer(0, 100, 100);
  OpenModuleFile(m, std::string(VISTAMILL_EXAMPLES_DIR) + "/first.vmd");
  return ModuleFileBytes(m);
}

inline std::vector<std::uint8_t> EndlessModuleBytes() {
  SilentHost host;
  Module m(host);
  m.canvas.CreateImageBuffer(0, 320, 240);
  MakeRoundEndless(AddFactory(m, 320, 240));
  return ModuleFileBytes(m);
}

}  // namespace vm::test
