#pragma once
// The live variants of breeding: a module in the centre and eight mutations
// of it around, each on a runner of its own, all nine serving one silent host.
// Breeding anew stops every variant at once (each ends within one check of its
// drawing loops) before the next nine start. The breeding window shows them.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/silent_host.h"
#include "runner/module_runner.h"

namespace vm {

class BreedingRunners {
 public:
  static constexpr int kVariants = 9;
  static constexpr int kCentre = 4;

  // seed: where the mutation seeds start; each variant bred takes the next.
  explicit BreedingRunners(std::uint32_t seed) : nextSeed_(seed) {}
  ~BreedingRunners() { StopAll(); }
  BreedingRunners(const BreedingRunners&) = delete;
  BreedingRunners& operator=(const BreedingRunners&) = delete;

  // Stops the variants running and starts nine from centre (module bytes as
  // Save Module writes them): the centre as it is, eight mutated.
  void Breed(const std::vector<std::uint8_t>& centre);
  // Stops and drops every variant.
  void StopAll();
  // Variant index (null before the first Breed and after StopAll).
  ModuleRunner* Runner(int index) const { return runners_[index].get(); }
  // Hands the module of variant index, as Save Module writes it, to answer
  // on the front end's thread during Service(), once the variant has stopped;
  // a variant in the middle of a long round stops at once and is left behind.
  void TakeVariantBytes(int index, std::function<void(std::vector<std::uint8_t>)> answer);
  // Front end thread: serves the variants' host requests, which must be
  // served for them to go on.
  void Service();

 private:
  SilentHost host_;  // variants show no messages
  std::uint32_t nextSeed_;
  std::array<std::unique_ptr<ModuleRunner>, kVariants> runners_;
};

}  // namespace vm
