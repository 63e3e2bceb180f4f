/*
 * Prepares a module, starts it and drives it cycle by cycle, looking at the clock before each
 * cycle.
 */
#include "engine/preview_run.h"

#include "engine/cycle_driver.h"
#include "engine/run_commands.h"
#include "model/discarding.h"
#include "state/module.h"

namespace vm {

void SilenceAutomaticOutputs(Module& m) {
  m.Header.AutoSaveRate = 0;
  m.Header.AutoWallpaperRate = 0;
}

void RunPreview(Module& m, int cycles, CycleCancel::Clock::time_point deadline) {
  SilenceAutomaticOutputs(m);
  m.Cancel.AbandonAt(deadline);
  // With no cycles asked for, the outputs are silenced and the deadline set, but nothing is run.
  if (cycles <= 0) return;
  Discarding([&] { RunModule(m); });
  for (int i = 0; i < cycles && m.Running && CycleCancel::Clock::now() < deadline; ++i)
    Discarding([&] { RunCycle(m); });
}

}  // namespace vm
