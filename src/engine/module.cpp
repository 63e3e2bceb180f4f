/*
 * Drives the life of a module: defaults, start, stop, clear, restart, emptying and the placing of
 * the canvas in the window. Run prepares random numbers, history, buffers and factories in a fixed
 * order before it sets Running, and Stop undoes the timer and the extra buffer. The constructor
 * and NewModule share one set of defaults.
 */
#include "engine/module.h"

#include <algorithm>

#include "engine/factory_reset.h"
#include "engine/value_controls.h"
#include "platform/host.h"

namespace vm {

Module::Module(THost& host) : canvas(&host), host_(host) {
  Trace.SetHost(&host);
  ApplyNewModuleDefaults();
}

void ApplyNewModuleDefaults(TModuleHeader& header, TModuleTrailer& trailer) {
  header.ModuleVersion = 21;
  header.ScreenUpdateRate = 1;
  header.AutoResetTimer = 0;
  header.AutoResetRate = 0;
  header.AutoSaveRate = 0;
  header.AutoSaveName.set("PIC");
  header.GeneralTrace = 0;
  header.DetailTrace = 0;
  for (auto& d : header.InteractDesc) d.set("");
  for (auto& d : trailer.InteractDesc2) d.set("");
}

void Module::ApplyNewModuleDefaults() { vm::ApplyNewModuleDefaults(Header, Trailer); }

std::string Module::CaptionText() const {
  if (ModuleFileName.empty()) return "Vistamill - Untitled";
  const std::size_t slash = ModuleFileName.find_last_of("/\\");
  return "Vistamill - " + (slash == std::string::npos ? ModuleFileName : ModuleFileName.substr(slash + 1));
}

void Module::ReseedFromClock() {
  Rng.Seed(FixedClockSeed ? *FixedClockSeed : RandomGenerator::SeedFromClock(host_.Now()));
}

int Module::IndexOf(const TFactory* f) const {
  for (std::size_t i = 0; i < FactoryList.size(); ++i)
    if (FactoryList[i].get() == f) return static_cast<int>(i);
  return -1;
}

void Module::Run() {
  if (!canvas.Exists(0)) return;
  host_.InvalidateWindow();
  CycleCount = 0;
  // The noise table is the same at every Run; everything after it differs.
  Rng.Seed(777);
  for (float& n : NoiseTable) n = static_cast<float>(Rng.RandomReal());
  ReseedFromClock();
  History.Reset();
  HistoryInUse = 0;
  canvas.SnapshotInUse = 0;
  for (const auto& f : FactoryList) {
    const TFactorySettings& s = f->rec().Settings;
    // A length of 0 still counts when a value control is set, since the control may raise it
    // during the run.
    if (s.HistoryLength.value > 0 || s.HistoryLength.control.ValueChangeType != 0) HistoryInUse = 1;
    if (s.BufferWrites == 1) canvas.SnapshotInUse = 1;
  }
  if (canvas.SnapshotInUse) {
    canvas.CreateImageBuffer(1, canvas.CanvasWidth, canvas.CanvasHeight);
    canvas.CopyImageRect(1, 0, 0, 0, canvas.CanvasWidth - 1, canvas.CanvasHeight - 1);
  }
  // Comes before the resets because ResetFactory copies current values such as LifeOn.value into
  // countdowns.
  for (const auto& f : FactoryList) UpdateAllValueGroups(*this, *f, CycleCount);
  for (const auto& f : FactoryList) ResetFactory(*this, *f);
  Running = 1;
  // A setting of 5 becomes 5000; 0 starts no timer.
  if (Header.AutoResetTimer > 0) host_.SetAutoResetTimer(Header.AutoResetTimer * 1000);
  Interactive.SmallStep.fill(1);
  Interactive.LargeStep.fill(333);
}

void Module::Stop() {
  Running = 0;
  host_.SetAutoResetTimer(0);
  if (canvas.SnapshotInUse) {
    // Clearing the flag keeps a second Stop from freeing buffer 1 again.
    canvas.SnapshotInUse = 0;
    canvas.FreeImageBuffer(1);
  }
}

void Module::Clear() {
  canvas.ClearImageBuffer(0, 0, 0, 0);
  host_.InvalidateWindow();
}

void Module::Restart() {
  if (Running) Stop();
  // Must precede Run, which may copy the canvas into buffer 1.
  Clear();
  Run();
}

void Module::NewModule() {
  Stop();
  ModuleFileName.clear();
  host_.SetCaption(CaptionText());
  FactoryList.clear();
  // The selection points into the list just cleared and would dangle.
  SelectedFactory = nullptr;
  History.Reset();
  ApplyNewModuleDefaults();
  host_.InteractiveChanged();
  host_.FactoriesChanged();
  host_.InvalidateWindow();
}

void Module::PositionDrawBox(int clientWidth, int clientHeight) {
  DrawBoxWidth = canvas.CanvasWidth - 1;
  DrawBoxHeight = canvas.CanvasHeight - 1;
  const int oldLeft = DrawBoxLeft, oldTop = DrawBoxTop;
  // Spare space is halved: client 800 and canvas 640 give 80, and a smaller client gives 0.
  DrawBoxLeft = clientWidth > canvas.CanvasWidth ? (clientWidth - canvas.CanvasWidth) / 2 : 0;
  DrawBoxTop = clientHeight > canvas.CanvasHeight ? (clientHeight - canvas.CanvasHeight) / 2 : 0;
  for (const auto& f : FactoryList) {
    // Moves by the change only: DrawBoxLeft going from 0 to 80 takes a marker at 120 to 200.
    f->Left += DrawBoxLeft - oldLeft;
    f->Top += DrawBoxTop - oldTop;
  }
}

}  // namespace vm
