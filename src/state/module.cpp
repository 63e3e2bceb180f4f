/*
 * Sets up a module around its host, which it points to but does not own, and offers seeding and
 * factory lookup.
 */
#include "state/module.h"

#include "platform/host.h"

namespace vm {

Module::Module(THost& host) : canvas(&host), host_(&host) {
  Trace.SetHost(&host);
  ApplyNewModuleDefaults(Header, Trailer);
}

void ApplyNewModuleDefaults(TModuleHeader& header, TModuleTrailer& trailer) {
  header.ModuleVersion = 21;
  header.ScreenUpdateRate = 1;
  header.AutoResetTimer = 0;
  header.AutoResetRate = 0;
  header.AutoSaveRate = 0;
  header.AutoSaveName.set("PIC");
  header.GeneralTrace = 0;
  header.DetailTrace = 0;
  for (auto& d : header.InteractDesc) d.set("");
  for (auto& d : trailer.InteractDesc2) d.set("");
}

void Module::ReseedFromClock() {
  // A fixed seed is applied afresh at each call, so every reseed restarts the same sequence of
  // draws.
  Rng.Seed(FixedClockSeed ? *FixedClockSeed : RandomGenerator::SeedFromClock(host_->Now()));
}

int Module::IndexOf(const TFactory* f) const {
  for (std::size_t i = 0; i < FactoryList.size(); ++i)
    if (FactoryList[i].get() == f) return static_cast<int>(i);
  return -1;
}

}  // namespace vm
