/*
 * Copies what a front end shows of a module into a value of its own, so later cycles cannot alter
 * a view already taken; a factory's entry is found again by its address.
 */
#include "runner/module_view.h"

#include "engine/tool_windows.h"
#include "state/module.h"

namespace vm {

const FactoryView* ModuleView::Find(const TFactory* factory) const {
  // Only addresses are compared, so a pointer to a factory deleted since is never followed.
  for (const FactoryView& f : Factories)
    if (f.factory == factory) return &f;
  return nullptr;
}

ModuleView TakeView(const Module& m) {
  ModuleView v;
  v.Running = m.Running;
  v.CycleCount = m.CycleCount;
  v.Factories.reserve(m.FactoryList.size());
  for (const auto& f : m.FactoryList) {
    const TFactorySettings& s = f->rec().Settings;
    // Filled by position: the order must match FactoryView's members, and swapped neighbours of
    // one type would still compile.
    v.Factories.push_back({f.get(), f->Left, f->Top, f->Visible, f->Caption, f->MarkerColor, f->FontName,
                           f->FontPoints, f->FontColor, s.IsActive == 1, s.PaintLinkOn == 1, s.Dragable == 1,
                           f->Gesture.IgnoreNextPress, f->DisabledReason});
  }
  v.SelectedFactory = m.SelectedFactory;
  v.DrawBoxLeft = m.DrawBoxLeft;
  v.DrawBoxTop = m.DrawBoxTop;
  v.CanvasWidth = m.canvas.CanvasWidth;
  v.CanvasHeight = m.canvas.CanvasHeight;
  v.CanvasExists = m.canvas.Exists(0);
  v.ModuleFileName = m.ModuleFileName;
  v.Header = m.Header;
  v.Interactive = m.Interactive;
  for (int i = 0; i < kInteractiveCount; ++i) v.InteractiveDescriptions[i] = InteractiveDescription(m, i);
  return v;
}

}  // namespace vm
