/*
 * Both resets defined here leave the module and the factory unchanged.
 */
#include "engine/factory_reset.h"

namespace vm {

void ResetControlPoint(Module&, TFactory&, int) {}

void ResetColorRange(Module&, TFactory&) {}

}  // namespace vm
