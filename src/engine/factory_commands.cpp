/*
 * Carries out the edits to the module's factory list and the press, move and release rules of a
 * marker. SelectedFactory is a plain pointer into that list, so SelectedInList checks it is still
 * there before the colour, duplicate and toggle code uses it. A drag needs MarkerPress first,
 * which records the pressed point in the gesture; MarkerMove works from that point until
 * MarkerRelease ends the drag and settles whether the factory is active.
 */
#include "engine/factory_commands.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/factory_reset.h"
#include "state/module.h"
#include "engine/run_commands.h"

namespace vm {
namespace {

// A drag moves the marker by the pointer's way from where it was pressed; the
// sum is taken wide and kept within the marker's reach, whatever a recording
// says the pointer did.
int Dragged(int at, int pointer, int pressed) {
  // With the marker at 100, pressed at 5 and the pointer now at 12, the result is 107.
  return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{at} + pointer - pressed, -kMarkerReach, kMarkerReach));
}

TFactory& AppendAtClientCentre(Module& m, std::unique_ptr<TFactory> f, int clientWidth, int clientHeight) {
  f->Left = clientWidth / 2;
  f->Top = clientHeight / 2;
  f->Visible = true;
  m.FactoryList.push_back(std::move(f));
  // The list owns the factory from here and f is empty after the move, so the reference is taken
  // from the list.
  TFactory& added = *m.FactoryList.back();
  ResetFactory(m, added);
  return added;
}

void Select(Module& m, TFactory& f) {
  // Must run before SelectedFactory changes, or the old marker would keep its red caption.
  if (TFactory* previous = SelectedInList(m)) previous->FontColor = kCaptionBlack;
  m.SelectedFactory = &f;
  f.FontColor = kCaptionRed;
}

}  // namespace

TFactory* SelectedInList(Module& m) { return m.IndexOf(m.SelectedFactory) >= 0 ? m.SelectedFactory : nullptr; }

TFactory& AddFactory(Module& m, int clientWidth, int clientHeight) {
  return AppendAtClientCentre(m, MakeNewFactory(), clientWidth, clientHeight);
}

TFactory& DuplicateFactory(Module& m, int clientWidth, int clientHeight) {
  auto copy = MakeNewFactory();
  // With nothing selected the new factory simply keeps its defaults.
  if (const TFactory* source = SelectedInList(m)) DuplicateRecord(source->rec(), copy->rec());
  return AppendAtClientCentre(m, std::move(copy), clientWidth, clientHeight);
}

bool DeleteSelectedFactory(Module& m) {
  StopModule(m);
  const int index = m.IndexOf(m.SelectedFactory);
  if (index < 0) return false;
  // The history is cleared while the pointer still names a live factory; the erase below destroys
  // it.
  m.History.Forget(m.SelectedFactory);
  m.FactoryList.erase(m.FactoryList.begin() + index);
  m.SelectedFactory = nullptr;
  return true;
}

bool ShiftSelectedUp(Module& m) {
  const int i = m.IndexOf(m.SelectedFactory);
  // Covers both the first factory (0) and no selection (-1).
  if (i <= 0) return false;
  std::swap(m.FactoryList[i - 1], m.FactoryList[i]);
  return true;
}

bool ShiftSelectedDown(Module& m) {
  const int i = m.IndexOf(m.SelectedFactory);
  if (i < 0 || i >= static_cast<int>(m.FactoryList.size()) - 1) return false;
  std::swap(m.FactoryList[i], m.FactoryList[i + 1]);
  return true;
}

bool ToggleIgnoreInteractive(Module& m) {
  TFactory* f = SelectedInList(m);
  if (!f) return false;
  TFactorySettings& s = f->rec().Settings;
  s.IgnoreInteractive = s.IgnoreInteractive ? 0 : 1;
  return true;
}

void RandomizeLocations(Module& m) {
  for (const auto& f : m.FactoryList) {
    // Hidden while it moves, shown again afterwards: a hidden marker comes back.
    f->Left = m.DrawBoxLeft + m.Rng.Random(m.canvas.CanvasWidth);
    f->Top = m.DrawBoxTop + m.Rng.Random(m.canvas.CanvasHeight);
    f->Visible = true;
    ResetFactory(m, *f);
  }
}

void SetFactoriesVisible(Module& m, bool visible) {
  for (const auto& f : m.FactoryList) f->Visible = visible;
}

void MarkerPress(Module& m, TFactory& f, MarkerGesture& g, MouseButton button, bool ctrl, int x, int y) {
  if (g.IgnoreNextPress || button != MouseButton::Left) {
    // Any ignored press uses up the flag, including one with another button.
    g.IgnoreNextPress = false;
    return;
  }
  TFactorySettings& s = f.rec().Settings;
  if (s.HideOnDrag == 1) f.Visible = false;
  g.Dragging = true;
  g.PressX = static_cast<std::int16_t>(x);
  g.PressY = static_cast<std::int16_t>(y);
  Select(m, f);
  if (s.ActiveOnLButtonDown == 1 && !ctrl) s.IsActive = 1;
  s.PaintIndex = 32000;
}

void MarkerMove(TFactory& f, const MarkerGesture& g, int x, int y) {
  if (!g.Dragging || f.rec().Settings.Dragable != 1) return;
  f.Left = Dragged(f.Left, x, g.PressX);
  f.Top = Dragged(f.Top, y, g.PressY);
}

void MarkerRelease(Module& m, TFactory& f, MarkerGesture& g, bool ctrl) {
  TFactorySettings& s = f.rec().Settings;
  if (s.HideOnDrag == 1) f.Visible = true;
  g.Dragging = false;
  // When both click options are set, toggling wins over the paint link; with ctrl held neither
  // applies and the factory is reset.
  if (s.ToggleActiveOnClick == 1 && !ctrl) {
    s.IsActive = s.IsActive ? 0 : 1;
  } else if (s.PaintLinkOnClick == 1 && !ctrl) {
    s.PaintLinkOn = s.PaintLinkOn ? 0 : 1;
    s.IsActive = s.PaintLinkOn;
  } else {
    s.IsActive = s.Active;
    ResetFactory(m, f);
  }
  // Comes last so it overrides the result of every branch above: a factory just toggled off ends
  // up active.
  if (s.PushButtonOnClick == 1 && !ctrl) s.IsActive = 1;
}

void MarkerSettingsOpening(Module& m) { StopModule(m); }

void MarkerSettingsClosed(Module& m, TFactory& f, MarkerGesture& g) {
  g.IgnoreNextPress = true;
  g.Dragging = false;
  ResetFactory(m, f);
}

}  // namespace vm
