#include "engine/path_corrections.h"

namespace vm {

void ApplyPathCorrection(Module&, TFactory&, int) {}

}  // namespace vm
