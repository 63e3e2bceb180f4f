#pragma once

namespace vm {

struct Module;
struct TFactory;

// Prepares a factory's run-time fields for a run (at Run, after Add, after its
// settings dialogs close, after a plain click on its marker).
void ResetFactory(Module& module, TFactory& factory);

// Reloads the life phases from LifeOn and LifeOff.
void ReloadLifePhases(TFactory& factory);
// Reloads the magnetic life countdowns from the magnetic LifeOn and LifeOff.
void ReloadMagneticLife(TFactory& factory);

// Restarts one control point (0 or 1) at its start position.
void ResetControlPoint(Module& module, TFactory& factory, int point);
// Rebuilds the factory's colour table.
void ResetColorRange(Module& module, TFactory& factory);

}  // namespace vm
