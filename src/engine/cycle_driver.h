#pragma once
// The cycle: replay the due history drawings, let every factory that takes
// part perform its drawing rounds, present the screen, run the automation,
// advance the life counters and the history clock.

#include <cstdint>
#include <string_view>

namespace vm {

struct Module;
struct TFactory;

// One cycle of the running module. While it runs, m.Progress names the
// factory and round taking their turn (all 0 once it has ended). Once the
// deadline in m.Cancel has passed the cycle throws CycleAbandoned within a few
// milliseconds of work and stops where it is, showing no message.
void RunCycle(Module& m);

// One drawing round of a factory at its control points' drawn positions;
// with record set and a HistoryLength above 0 the round is kept in the
// drawing history to be drawn again as an erase.
void DrawFactoryRound(Module& m, TFactory& factory, int writeBuffer, int readBuffer, bool record);

// Draws every history entry whose due cycle is the history clock, as an erase.
void ReplayHistory(Module& m);

// The per-cycle life counters of one factory: control point lives, colour
// life and magnetic life while it is on, TotalLife, then the on/off phases.
void AdvanceFactoryCounters(Module& m, TFactory& factory, std::int32_t cycle);

// A message box shown during a cycle. MessageShowing is held while it is
// open, so no cycle starts inside its modal loop. A detail, when given, is
// shown beside the text.
void ShowCycleMessage(Module& m, std::string_view text, std::string_view detail = {});

}  // namespace vm
