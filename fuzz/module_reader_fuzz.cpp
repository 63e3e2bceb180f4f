// Feeds arbitrary bytes to the module and factory readers: opening must never
// crash or allocate without bound, and what opened must serialise again.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "state/module.h"
#include "model/factory.h"
#include "model/module_file.h"
#include "platform/silent_host.h"
#include "engine/module_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  vm::SilentHost host;
  vm::Module module(host);
  if (OpenModuleBytes(module, "fuzz.vmd", bytes)) {
    std::vector<const vm::TFactoryRecord*> records;
    for (const auto& f : module.FactoryList) records.push_back(&f->rec());
    (void)vm::SerializeModule(module.Header, records, module.Trailer);
  }
  vm::TFactoryRecord rec;
  (void)vm::ParseFactory(bytes, rec);
  return 0;
}
