#pragma once
// What a front end shows of a running module, taken from it between cycles:
// the run state, the markers, the interactive bars and master colours, the
// module's settings. A front end reads the latest view instead of the module,
// which belongs to its runner's thread.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/records.h"
#include "state/interactive.h"

namespace vm {

struct Module;
struct TFactory;

// One factory's marker. `factory` identifies it in commands posted back to
// the runner; it is never dereferenced outside the runner's thread.
struct FactoryView {
  const TFactory* factory = nullptr;
  int Left = 0, Top = 0;
  bool Visible = true;
  std::string Caption;
  Colour MarkerColor = 0;
  std::string FontName;
  int FontPoints = 8;
  Colour FontColor = 0;
  bool IsActive = false;
  bool PaintLinkOn = false;
  bool Dragable = false;
  bool IgnoresNextPress = false;  // the next press on the marker does nothing
  std::string DisabledReason;     // why an error shut the factory down; empty otherwise
};

struct ModuleView {
  std::uint8_t Running = 0;
  std::int32_t CycleCount = 0;
  std::vector<FactoryView> Factories;
  const TFactory* SelectedFactory = nullptr;
  int DrawBoxLeft = 0, DrawBoxTop = 0;
  int CanvasWidth = 0, CanvasHeight = 0;
  bool CanvasExists = false;
  std::string ModuleFileName;
  TModuleHeader Header{};
  InteractiveState Interactive;
  std::array<std::string, kInteractiveCount> InteractiveDescriptions;

  // The view's entry for a factory, or nullptr.
  const FactoryView* Find(const TFactory* factory) const;
};

ModuleView TakeView(const Module& m);

}  // namespace vm
