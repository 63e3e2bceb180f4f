#include "draw/draw_types.h"

namespace vm {

void RegisterShadedDrawTypes(DrawTypeTable&) {}

}  // namespace vm
