#include "effects/effect_table.h"

namespace vm {

void RegisterFunctionGeneratorEffects(EffectTable&) {}

}  // namespace vm
