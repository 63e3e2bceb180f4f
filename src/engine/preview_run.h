#pragma once
// A bounded run of a module for a preview (a file manager's thumbnail, the
// gallery's pictures): no automatic image series or wallpaper, the given
// number of cycles, and nothing past the deadline — a cycle still running
// then is abandoned, so a damaged or slow module always ends in time with
// what it has drawn.

#include "state/cycle_cancel.h"

namespace vm {

struct Module;

void RunPreview(Module& m, int cycles, CycleCancel::Clock::time_point deadline);

// A copy of a module run for a picture of it (a preview, an export) writes no
// automatic image series and installs no wallpaper.
void SilenceAutomaticOutputs(Module& m);

}  // namespace vm
