#pragma once
// Magnetic pull: every factory can be a magnet on a channel; the pull on a
// point is the sum over the factory list of each magnet's pull.

#include <cstdint>

namespace vm {

struct Module;
struct TFactory;

// The magnet's life, once per cycle of the factory's on phase: the life-on
// countdown runs down, then the life-off one; when both are 0 they are
// reloaded from LifeOn and LifeOff. LifeOff 0 keeps a magnet on; LifeOn 0 keeps
// it off.
void AdvanceMagneticLife(TFactory& factory);

}  // namespace vm
