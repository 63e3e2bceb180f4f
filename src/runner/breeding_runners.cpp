#include "runner/breeding_runners.h"

#include "engine/module_files.h"
#include "engine/mutation.h"
#include "engine/run_commands.h"
#include "state/module.h"

namespace vm {

void BreedingRunners::Breed(const std::vector<std::uint8_t>& centre) {
  StopAll();
  for (int i = 0; i < kVariants; ++i) {
    const std::uint32_t seed = nextSeed_++;
    runners_[i] = std::make_unique<ModuleRunner>(host_, nullptr, [&centre, i, seed](Module& m) {
      m.FixedClockSeed = seed;
      if (!OpenModuleBytes(m, "variant", centre)) return;
      if (i != kCentre) MutateModule(m, seed);
      RunModule(m);
    });
  }
}

void BreedingRunners::StopAll() {
  // Every variant is told to stop at once, so they all end within one check
  // of their drawing loops, then each is joined.
  for (auto& r : runners_)
    if (r) r->Abandon();
  for (auto& r : runners_) r.reset();
}

void BreedingRunners::TakeVariantBytes(int index, std::function<void(std::vector<std::uint8_t>)> answer) {
  ModuleRunner& r = *runners_[index];
  r.PostUrgent([](Module& m) { StopModule(m); });
  r.Ask<std::vector<std::uint8_t>>([](Module& m) { return ModuleFileBytes(m); }, std::move(answer));
}

void BreedingRunners::Service() {
  for (auto& r : runners_)
    if (r) r->Service();
}

}  // namespace vm
