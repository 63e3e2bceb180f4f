#include "effects/effect_table.h"

namespace vm {

void RegisterCellularAutomatonEffects(EffectTable&) {}

}  // namespace vm
