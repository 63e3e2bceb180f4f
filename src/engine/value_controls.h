#pragma once
// The update groups of the value controls: each refreshes the animated values
// of one family of a factory's settings for the given cycle.

#include <cstdint>

namespace vm {

class Module;
struct TFactory;

enum class ValueGroup { DrawAndEffects, General, ControlPoints, Magnetics, Colors };

void UpdateValueGroup(Module& module, TFactory& factory, ValueGroup group, std::int32_t cycle);

// Evaluates every group once, in the order Run uses: draw and effects,
// general, control points, magnetics, colours.
void UpdateAllValueGroups(Module& module, TFactory& factory, std::int32_t cycle);

}  // namespace vm
