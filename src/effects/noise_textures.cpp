#include "effects/effect_table.h"

namespace vm {

void RegisterNoiseTextureEffects(EffectTable&) {}

}  // namespace vm
