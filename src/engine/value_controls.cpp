#include "engine/value_controls.h"

#include <initializer_list>

namespace vm {

void UpdateValueGroup(Module&, TFactory&, ValueGroup, std::int32_t) {
  // Constant values need no update; the value types arrive with the animation engine.
}

void UpdateAllValueGroups(Module& module, TFactory& factory, std::int32_t cycle) {
  for (ValueGroup g : {ValueGroup::DrawAndEffects, ValueGroup::General, ValueGroup::ControlPoints,
                       ValueGroup::Magnetics, ValueGroup::Colors})
    UpdateValueGroup(module, factory, g, cycle);
}

}  // namespace vm
