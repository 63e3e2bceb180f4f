#pragma once
// Mutate: one to three settings of the module changed by small steps — a
// draw parameter, a colour of a range, an effect level's effect, an animated
// value's range, a control point's speed — all chosen from a seed, so a seed
// changes a module the same way every time. The changed factories are reset,
// so the change shows at once.

#include <cstdint>
#include <string>

namespace vm {

struct Module;

// What changed, one line for the status bar ("" when the module has no
// factory to change).
std::string MutateModule(Module& m, std::uint32_t seed);

}  // namespace vm
