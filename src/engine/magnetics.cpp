#include "engine/magnetics.h"

namespace vm {

MagneticPullXY MagneticPull(Module&, std::int16_t, std::int16_t, std::int16_t, std::int16_t) { return {}; }

}  // namespace vm
