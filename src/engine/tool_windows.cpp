/*
 * Looks up row descriptions and computes tool window corners from the main window's frame.
 */
#include "engine/tool_windows.h"

#include "state/module.h"

namespace vm {

std::string InteractiveDescription(const Module& m, int n) {
  if (n < 0 || n >= kInteractiveCount) return {};
  // Control 8 is the trailer's entry 0.
  return n < 8 ? m.Header.InteractDesc[n].str() : m.Trailer.InteractDesc2[n - 8].str();
}

WindowPlace InteractivePlacement(int mainLeft, int mainTop, int mainHeight, int ownHeight) {
  // The bottom edges line up: top 100, height 600 and own height 150 give 550.
  return {mainLeft, mainTop + mainHeight - ownHeight};
}

WindowPlace MasterColorsPlacement(int mainLeft, int mainTop, int mainWidth, int mainHeight, int ownWidth,
                                  int ownHeight) {
  return {mainLeft + mainWidth - ownWidth, mainTop + mainHeight - ownHeight};
}

}  // namespace vm
