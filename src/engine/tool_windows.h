#pragma once
// Rules of the Interactive Controls and Master Colors tool windows that do
// not need a display: the description of each row and where each window
// places itself when shown. (Their values live in InteractiveState.)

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
// The Interactive Controls window sits at the main window's bottom-left corner,
// the Master Colors window at its bottom-right corner (frame coordinates).
WindowPlace InteractivePlacement(int mainLeft, int mainTop, int mainHeight, int ownHeight);
WindowPlace MasterColorsPlacement(int mainLeft, int mainTop, int mainWidth, int mainHeight, int ownWidth,
                                  int ownHeight);

}  // namespace vm
