#pragma once
// Ctrl+C (SIGINT) and SIGTERM during a render: the cycle running is abandoned
// and the render ends between cycles, so the outputs it was writing (a video,
// numbered frames in progress) are removed rather than left half-written. A
// second signal ends the process at once.

namespace vm {

class CycleCancel;

// Catches the signals for the module whose cycles `cancel` abandons; nullptr
// restores the default handling.
void CatchInterruptions(CycleCancel* cancel);
bool Interrupted();

}  // namespace vm
