#pragma once
// The rule table of "Cell Automaton Func (F)": 18 entries read from a level's
// P6 list once per draw round and shared by every level of the factory in
// that round. Entries 0..8 apply to a dead prime cell, 9..17 to a live one,
// indexed by the number of live neighbours.

#include <array>
#include <cstdint>
#include <string_view>

#include "state/effect_tables.h"

namespace vm {

// The first 18 integers of the first 100 characters of text; a missing number
// is 0. A token that is not an integer raises the conversion error.
CellRuleTable ParseCellRules(std::string_view text);

}  // namespace vm
