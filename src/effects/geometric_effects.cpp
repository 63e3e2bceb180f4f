#include "effects/effect_table.h"

namespace vm {

void RegisterGeometricEffects(EffectTable&) {}

}  // namespace vm
