#include "draw/draw_types.h"

namespace vm {

void RegisterOtherDrawTypes(DrawTypeTable&) {}

}  // namespace vm
