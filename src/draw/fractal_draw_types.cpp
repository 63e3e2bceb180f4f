#include "draw/draw_types.h"

namespace vm {

void RegisterFractalDrawTypes(DrawTypeTable&) {}

}  // namespace vm
