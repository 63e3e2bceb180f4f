#include "draw/draw_types.h"

namespace vm {

void RegisterPixelBlockDrawTypes(DrawTypeTable&) {}

}  // namespace vm
