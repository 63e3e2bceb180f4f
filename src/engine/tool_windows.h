#pragma once
// Rules of the Interactive Controls and Master Colors tool windows that do
// not need a display: the description of each row, which rows a module
// reads and where each window opens. (Their values live in InteractiveState.)

#include <bitset>
#include <string>

#include "state/interactive.h"

namespace vm {

struct Module;

// The module's description of interactive control n (0..15): InteractDesc1..8
// of the header, then InteractDesc2_1..2_8 of the trailer.
std::string InteractiveDescription(const Module& m, int n);

struct WindowPlace {
  int left = 0, top = 0;
};
struct WindowRect {
  int left = 0, top = 0, width = 0, height = 0;
};
enum class Side { Left, Right };
// Where a tool window opens the first time: beside the main window's frame,
// not over its canvas, on the preferred side when the screen has room there,
// else on the other side, else just below the main window, else over the
// main window's edge on the preferred side; its top (or bottom) lined up with
// the main window's, and kept on the screen (all in frame coordinates).
WindowPlace PlaceBeside(WindowRect main, int ownWidth, int ownHeight, WindowRect screen, Side preferred,
                        bool alignBottom);

// The interactive bars (0..15) any factory of the module reads.
std::bitset<kInteractiveCount> InteractiveBarsRead(const Module& m);

}  // namespace vm
