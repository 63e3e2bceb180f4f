// The Module menu's run commands, New Module and the placing of the DrawBox.

#include "engine/run_commands.h"

#include <algorithm>

#include "engine/factory_reset.h"
#include "engine/value_controls.h"
#include "platform/host.h"
#include "state/module.h"

namespace vm {

std::string CaptionText(const Module& m) {
  if (m.ModuleFileName.empty()) return "Vistamill - Untitled";
  const std::size_t slash = m.ModuleFileName.find_last_of("/\\");
  return "Vistamill - " + (slash == std::string::npos ? m.ModuleFileName : m.ModuleFileName.substr(slash + 1));
}

void RunModule(Module& m) {
  if (!m.canvas.Exists(0)) return;
  m.host().InvalidateWindow();
  // The reset is recorded, and CountResetFrom taken, before CycleCount is zeroed: both must hold
  // the cycle the old lap ended at, because SessionPlayer::ApplyDue compares the two when a
  // session is replayed.
  if (m.Recording) m.Recording->push_back({m.CycleCount, SessionEventKind::CountReset});
  m.CountResetFrom = m.CycleCount;
  ++m.CountResets;
  m.CycleCount = 0;
  // The noise table is the same at every Run; everything after it differs.
  m.Rng.Seed(777);
  for (float& n : m.NoiseTable) n = static_cast<float>(m.Rng.RandomReal());
  m.ReseedFromClock();
  m.History.Reset();
  m.HistoryInUse = 0;
  m.canvas.SnapshotInUse = 0;
  for (const auto& f : m.FactoryList) {
    const TFactorySettings& s = f->rec().Settings;
    // A length of 0 still counts when the value has a change type, since it may rise above 0
    // during the run.
    if (s.HistoryLength.value > 0 || s.HistoryLength.control.ValueChangeType != 0) m.HistoryInUse = 1;
    if (s.BufferWrites == 1) m.canvas.SnapshotInUse = 1;
  }
  if (m.canvas.SnapshotInUse) {
    m.canvas.CreateImageBuffer(1, m.canvas.CanvasWidth, m.canvas.CanvasHeight);
    m.canvas.CopyImageRect(1, 0, 0, 0, m.canvas.CanvasWidth - 1, m.canvas.CanvasHeight - 1);
  }
  // All factories get their values for cycle 0 before the first one is reset.
  for (const auto& f : m.FactoryList) UpdateAllValueGroups(m, *f, m.CycleCount);
  for (const auto& f : m.FactoryList) ResetFactory(m, *f);
  m.Running = 1;
  if (m.Header.AutoResetTimer > 0) m.host().SetAutoResetTimer(m.Header.AutoResetTimer * 1000);
  m.Interactive.SmallStep.fill(1);
  m.Interactive.LargeStep.fill(333);
}

// Also works on a module that is not running, as NewModule needs: buffer 1 is freed only if a run
// made the snapshot. CycleCount is kept.
void StopModule(Module& m) {
  m.Running = 0;
  m.host().SetAutoResetTimer(0);
  if (m.canvas.SnapshotInUse) {
    m.canvas.SnapshotInUse = 0;
    m.canvas.FreeImageBuffer(1);
  }
}

void ClearModule(Module& m) {
  m.canvas.ClearImageBuffer(0, 0, 0, 0);
  m.host().InvalidateWindow();
}

// Clearing comes before the run because RunModule copies buffer 0 into the snapshot, which would
// otherwise start with the old picture.
void RestartModule(Module& m) {
  if (m.Running) StopModule(m);
  ClearModule(m);
  RunModule(m);
}

void NewModule(Module& m) {
  StopModule(m);
  m.ModuleFileName.clear();
  m.host().SetCaption(CaptionText(m));
  m.FactoryList.clear();
  // FactoryList owns the factories, so the selection must not outlive the clear.
  m.SelectedFactory = nullptr;
  m.History.Reset();
  ApplyNewModuleDefaults(m.Header, m.Trailer);
  m.host().InteractiveChanged();
  m.host().FactoriesChanged();
  m.host().InvalidateWindow();
}

void PositionDrawBox(Module& m, int clientWidth, int clientHeight) {
  m.DrawBoxWidth = m.canvas.CanvasWidth - 1;
  m.DrawBoxHeight = m.canvas.CanvasHeight - 1;
  const int oldLeft = m.DrawBoxLeft, oldTop = m.DrawBoxTop;
  // Centres the canvas, or puts it at 0 when the client area is no larger: a client width of 800
  // and a canvas of 640 give 80.
  m.DrawBoxLeft = clientWidth > m.canvas.CanvasWidth ? (clientWidth - m.canvas.CanvasWidth) / 2 : 0;
  m.DrawBoxTop = clientHeight > m.canvas.CanvasHeight ? (clientHeight - m.canvas.CanvasHeight) / 2 : 0;
  for (const auto& f : m.FactoryList) {
    // Markers move by the difference only, so a second call with the same sizes leaves them in
    // place.
    f->Left += m.DrawBoxLeft - oldLeft;
    f->Top += m.DrawBoxTop - oldTop;
  }
}

}  // namespace vm
