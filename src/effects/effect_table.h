#pragma once
// The 67 effect kinds, indexed by Effect1Type. Each family file registers its
// kinds; an index without a function (or above 66) does nothing. Some kinds
// also register a form that runs a whole block of draw-type pixels at once
// (effects/block_plotting.h).

#include <array>
#include <string_view>

#include "effects/pipeline.h"

namespace vm {

constexpr int kEffectKinds = 67;

struct PixelBlock;

// An effect's form for a block of pixels at a plain level 1 that is the only
// level in use: it leaves the canvas as the per-pixel effect would, pixel by
// pixel in row order. False (having changed nothing) when it cannot take
// this block; the pixels then go through the pipeline one by one.
using BlockEffectFn = bool (*)(const PixelBlock&);

struct EffectTable {
  std::array<EffectFn, kEffectKinds> fn{};
  std::array<BlockEffectFn, kEffectKinds> block{};
  void Set(int index, EffectFn f, BlockEffectFn b = nullptr) {
    fn[index] = f;
    block[index] = b;
  }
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
