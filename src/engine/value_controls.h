#pragma once
// Value controls: how an animated setting takes its value each drawing round
// (ramps, bounces, jitter, random values, canvas size, control points, the
// mouse, a file, a list of constants, the interactive scroll bars), and the
// five update groups that write the results into a factory's settings.

#include <bitset>
#include <cstdint>
#include <string>

#include "model/records.h"

namespace vm {

struct Module;
struct TFactory;

enum class ValueGroup { DrawAndEffects, General, ControlPoints, Magnetics, Colors };

// The value of one control for this cycle. The control is a copy: nothing in
// the record changes. The Interactive types write the value label and the steps
// of their scroll bar. "File" and "Constant List" may throw FactoryError (file
// open, conversion). Type 0 ("None") and types above 42 are never evaluated by
// the groups; here they give Min.
std::int16_t EvaluateValueControl(Module& m, TValueControl control, std::int32_t cycle, const TFactory& factory);

// Writes every animated parameter of the group (ValueChangeType not 0) with its
// value for the cycle. Does nothing while the factory's IgnoreInteractive is on.
void UpdateValueGroup(Module& module, TFactory& factory, ValueGroup group, std::int32_t cycle);

// Evaluates every group once, in the order Run uses: draw and effects,
// general, control points, magnetics, colours.
void UpdateAllValueGroups(Module& module, TFactory& factory, std::int32_t cycle);

// The interactive bars (0..15) a factory's parameters read when it runs: the
// value types "Interactive 1" ... "Interactive 16" among the parameters the
// five groups update (while IgnoreInteractive is off).
std::bitset<kInteractiveCount> InteractiveBarsRead(const TFactoryRecord& rec);

// The index that "File" and "Constant List" read with: the phase the cyclic
// types compute from the stored Parm3, cycle mod C with C taken as 1 when 0.
std::int32_t ValuePhase(std::int16_t cycles, std::int32_t cycle);

// "File": the integer on line index + 1 of the text file (the first index lines
// are skipped); 0 when the file ends before it. Throws FactoryError(FileOpen)
// when the file cannot be opened, FactoryError(Conversion) for a bad line.
std::int16_t ReadValueFileLine(const std::string& path, std::int32_t index);

// "Constant List": the index-th integer (from 1) of a list separated by spaces;
// 0 for index 0 or beyond the list. Throws FactoryError(Conversion) when the
// item taken is not an integer.
std::int16_t ConstantListItem(const std::string& list, std::int32_t index);

}  // namespace vm
