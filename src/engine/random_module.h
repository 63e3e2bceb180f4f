#pragma once
// Random modules: a module of one to six factories made from a 32-bit seed by
// weighted choices that tend to give good pictures (draw types, effect chains
// that reach a destination, colour ranges from harmonious palettes, sensible
// speeds and sizes). The same seed gives the same module, byte for byte, on
// every machine: the choices come from a SplitMix64 generator of the seed, not
// from the module's random generator or the standard library's distributions.

#include <cstdint>

#include "engine/module_recipe.h"

namespace vm {

struct Module;

ModuleRecipe RandomModuleRecipe(std::uint32_t seed, int width, int height);

// Replaces the module with the random module of the seed; the seed is in its
// title and credits.
void MakeRandomModule(Module& m, std::uint32_t seed, int width = 640, int height = 480);

}  // namespace vm
