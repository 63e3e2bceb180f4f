#pragma once
// The copy-and-confirm rules of the Module Settings, Module Credits and New
// Size dialogs. A dialog edits a working copy; these functions make the copy
// and decide what reaches the live module when the dialog closes.

#include <string_view>

#include "model/records.h"

namespace vm {

struct Module;

struct ModuleSettingsCopy {
  TModuleHeader header;
  TModuleTrailer trailer;
};

ModuleSettingsCopy BeginModuleSettings(const Module& m);
// Copies back when confirmed; in every case the interactive captions are
// refreshed and the screen-update countdown restarts from the rate.
void FinishModuleSettings(Module& m, const ModuleSettingsCopy& copy, bool confirmed);

// The credits dialog works on a copy of the whole header.
TModuleHeader BeginModuleCredits(const Module& m);
// Confirmed and not read-only: the copy replaces the live header.
void FinishModuleCredits(Module& m, const TModuleHeader& copy, bool confirmed, bool readOnly);

// New Size: the canvas limits (its spin edits read typed text by ReadSpinText).
constexpr int kMinCanvasWidth = 10, kMaxCanvasWidth = 1024;
constexpr int kMinCanvasHeight = 10, kMaxCanvasHeight = 768;
// The module is stopped before the dialog opens.
void BeginNewSize(Module& m);
// Confirmed: buffer 0 is created anew (black) with the new size. Either way
// the DrawBox is placed again and the window repainted.
void FinishNewSize(Module& m, bool confirmed, int width, int height, int clientWidth, int clientHeight);

}  // namespace vm
