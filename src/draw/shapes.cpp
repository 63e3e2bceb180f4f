#include "draw/draw_types.h"

namespace vm {

void RegisterShapeDrawTypes(DrawTypeTable&) {}

}  // namespace vm
