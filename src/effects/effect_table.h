#pragma once
// The 67 effect kinds, indexed by Effect1Type. Each family file registers its
// kinds; an index without a function (or above 66) does nothing.

#include <array>
#include <string_view>

#include "effects/pipeline.h"

namespace vm {

constexpr int kEffectKinds = 67;

struct EffectTable {
  std::array<EffectFn, kEffectKinds> fn{};
  void Set(int index, EffectFn f) { fn[index] = f; }
};

// Built once, on first use, from the family registrations.
const EffectTable& Effects();

// One registration per family file.
void RegisterFunctionGeneratorEffects(EffectTable& t);  // function_generators.cpp
void RegisterNoiseTextureEffects(EffectTable& t);       // noise_textures.cpp
void RegisterGeometricEffects(EffectTable& t);          // geometric_effects.cpp
void RegisterPixelFilterEffects(EffectTable& t);        // pixel_filters.cpp
void RegisterCellularAutomatonEffects(EffectTable& t);  // cellular_automata.cpp

// The names of the effect kinds, as the draw settings list shows them.
extern const std::array<std::string_view, kEffectKinds> kEffectNames;

}  // namespace vm
