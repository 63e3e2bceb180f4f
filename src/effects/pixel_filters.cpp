#include "effects/effect_table.h"

namespace vm {

void RegisterPixelFilterEffects(EffectTable&) {}

}  // namespace vm
