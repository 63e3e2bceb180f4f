#pragma once
// The Module menu's run commands, New Module, the caption rule and the
// placing of the DrawBox in the client area.

#include <string>

namespace vm {

struct Module;

// Run: the noise table, a reseed from the clock, the history and snapshot
// set-up, every factory's values and reset; then the module runs.
void RunModule(Module& m);
void StopModule(Module& m);
// Blanks image buffer 0; a running module goes on.
void ClearModule(Module& m);
void RestartModule(Module& m);
void NewModule(Module& m);

// "Vistamill - Untitled" or "Vistamill - " + the file part of ModuleFileName.
std::string CaptionText(const Module& m);

// Places the DrawBox for a client area of the given size and moves every
// marker with it, so markers keep their place on the canvas.
void PositionDrawBox(Module& m, int clientWidth, int clientHeight);

}  // namespace vm
