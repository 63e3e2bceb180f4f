#pragma once
// The check points of a cycle the module's owner may abandon (see
// state/cycle_cancel.h). A loop whose one pass is a row's work or more (a row
// or column of a rectangle, a line or fill of a draw type, a row of straight
// writes, a DLA walker) checks the deadline at every pass. Work in smaller
// units, a level call, a pen point, a tile, a turtle step, is only counted:
// every 4096th unit checks. A check is a relaxed atomic load while no deadline
// is set, and the count reads or changes nothing the drawing uses.

#include <cstdint>

#include "state/module.h"

namespace vm {

inline constexpr std::uint32_t kWorkUnitsPerCheck = 4096;

inline void CountCycleWork(Module& m) {
  if ((++m.Draw.WorkCount & (kWorkUnitsPerCheck - 1)) == 0) m.Cancel.ThrowIfAbandoned();
}

// `units` units at once (fewer than kWorkUnitsPerCheck): the check is made
// when one of them is a checking unit, as counting them one by one would.
inline void CountCycleWork(Module& m, std::uint32_t units) {
  const std::uint32_t before = m.Draw.WorkCount;
  m.Draw.WorkCount = before + units;
  if ((before & (kWorkUnitsPerCheck - 1)) + units >= kWorkUnitsPerCheck) m.Cancel.ThrowIfAbandoned();
}

}  // namespace vm
