#pragma once
// The Factory menu, the Module menu commands on the factory list, and the
// mouse rules of a factory marker. The desktop shell only forwards clicks and
// menu picks here and then shows the markers as the factories say.

#include <cstdint>

namespace vm {

struct Module;
struct MarkerGesture;
struct TFactory;

constexpr std::uint32_t kCaptionBlack = 0x00000000;
constexpr std::uint32_t kCaptionRed = 0x000000FF;  // 0x00BBGGRR

// ---- Factory menu ----
// Add: a new factory with the defaults at the client centre, reset and
// appended. The module keeps running. Returns the new factory.
TFactory& AddFactory(Module& m, int clientWidth, int clientHeight);
// Duplicate: like Add, but with all five blocks of the selected factory.
TFactory& DuplicateFactory(Module& m, int clientWidth, int clientHeight);
// Delete: stops the module, then removes the selected factory (its history
// entries are forgotten so they are never replayed). True when one was removed.
bool DeleteSelectedFactory(Module& m);
// Shift Up / Shift Down: exchange the selected factory with its neighbour.
bool ShiftSelectedUp(Module& m);
bool ShiftSelectedDown(Module& m);
// Ignore interactive toggle on the selected factory.
bool ToggleIgnoreInteractive(Module& m);
// The selected factory, when it is still in the list; otherwise null.
TFactory* SelectedInList(Module& m);

// ---- Module menu ----
// Every marker goes to a random canvas position (left, top drawn in list
// order) and its factory is reset. The module keeps running.
void RandomizeLocations(Module& m);
void SetFactoriesVisible(Module& m, bool visible);

// ---- marker mouse rules (x, y relative to the marker) ----
enum class MouseButton { Left, Right, Middle };


void MarkerPress(Module& m, TFactory& f, MarkerGesture& g, MouseButton button, bool ctrl, int x, int y);
// A marker is dragged at most this far from the window's corner either way:
// far beyond any screen, and near enough that every sum made of its position
// (the factory position, the zoomed widget position) stays within int.
constexpr int kMarkerReach = 1 << 20;
void MarkerMove(TFactory& f, const MarkerGesture& g, int x, int y);
void MarkerRelease(Module& m, TFactory& f, MarkerGesture& g, bool ctrl);
// A double click stops the module before the settings open ...
void MarkerSettingsOpening(Module& m);
// ... and when they close, the next press is ignored once and the factory reset.
void MarkerSettingsClosed(Module& m, TFactory& f, MarkerGesture& g);

}  // namespace vm
