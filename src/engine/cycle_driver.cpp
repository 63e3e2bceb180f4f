#include "engine/cycle_driver.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "draw/draw_round.h"
#include "engine/automation.h"
#include "engine/control_point_motion.h"
#include "engine/factory_reset.h"
#include "engine/magnetics.h"
#include "state/module.h"
#include "engine/value_controls.h"
#include "model/errors.h"
#include "model/numbers.h"
#include "platform/host.h"
#include "effects/magnetic_pull.h"

namespace vm {
namespace {

constexpr const char* kErrorCaption = "Vistamill Error";

std::int32_t Next32(std::int32_t v) { return Wrap32(static_cast<std::int64_t>(v) + 1); }

// Shut-down, resting and inactive factories sit the cycle out.
bool TakesPart(const TFactory& f) {
  const TFactorySettings& s = f.rec().Settings;
  return s.ShutDown == 0 && s.LifeOnLeft > 0 && s.IsActive == 1;
}

int ReadBufferFor(const Module& m) { return m.canvas.SnapshotInUse == 1 ? 1 : 0; }

void ShutDownAfter(Module& m, TFactory& f, const FactoryError& error) {
  f.rec().Settings.ShutDown = 1;
  f.DisabledReason = error.picture().empty() ? error.KindText() + " exception"
                                             : "cannot open the picture " + error.picture() + ": " + error.reason();
  const std::string name = f.rec().Settings.NameEdit.str();
  const std::string text = error.KindText() + " exception in factory (" + name + "). Factory will be disabled.";
  // A picture that cannot be opened: which file, and why, beside the message.
  if (!error.picture().empty())
    ShowCycleMessage(m, text, error.picture() + ": " + error.reason());
  else
    ShowCycleMessage(m, text);
}

void TraceRound(Module& m, const TFactory& f) {
  const TFactoryRecord& r = f.rec();
  m.AddTraceItem("    Factory: " + r.Settings.NameEdit.str());
  m.AddTraceItem("        Control Points x1 y1 x2 y2: " + std::to_string(r.Point[0].DrawX) + " " +
                 std::to_string(r.Point[0].DrawY) + " " + std::to_string(r.Point[1].DrawX) + " " +
                 std::to_string(r.Point[1].DrawY));
}

void UpdateGroup(Module& m, TFactory& f, ValueGroup group) { UpdateValueGroup(m, f, group, m.CycleCount); }

// Both pulls are taken at the current positions, before either point moves.
void DrawingRound(Module& m, TFactory& f) {
  UpdateGroup(m, f, ValueGroup::Magnetics);
  UpdateGroup(m, f, ValueGroup::General);
  MagneticPullXY pull[2];
  for (int i = 0; i < 2; ++i) {
    const TControlPointSettings& p = f.rec().Point[i];
    pull[i] = MagneticPull(m, p.CurX, p.CurY, p.MagneticChannel.value, p.MagneticEffect.value);
  }
  UpdateGroup(m, f, ValueGroup::ControlPoints);
  for (int i = 0; i < 2; ++i) MoveControlPoint(m, f, i, pull[i].dx, pull[i].dy);
  if (m.Header.GeneralTrace) TraceRound(m, f);
  UpdateGroup(m, f, ValueGroup::DrawAndEffects);
  UpdateGroup(m, f, ValueGroup::Colors);
  // SkipDraw stays set for the factory's remaining rounds of this cycle.
  if (m.SkipDraw == 0) DrawFactoryRound(m, f, 0, ReadBufferFor(m), true);
}

// The rounds of one factory. An error of the factory's own ends only the round
// it happened in: the factory is shut down, yet its remaining rounds of this
// cycle still run. Any other exception, CycleAbandoned among them, abandons
// the cycle: only FactoryError may be caught here.
void FactoryTurn(Module& m, TFactory& f) {
  const std::int16_t rounds = f.rec().Settings.DrawsPerCycle.value;
  m.Progress.round.store(0, std::memory_order_relaxed);
  m.Progress.rounds.store(std::max<int>(rounds, 0), std::memory_order_relaxed);
  for (int round = 1; round <= rounds; ++round) {
    m.Cancel.ThrowIfAbandoned();
    m.Progress.round.store(round, std::memory_order_relaxed);
    try {
      DrawingRound(m, f);
    } catch (const FactoryError& error) {
      ShutDownAfter(m, f, error);
    }
  }
  if (m.Header.GeneralTrace) m.host().RepaintTrace();
}

void Remember(DrawingHistory& h, const HistoryEntry& entry) {
  int index = h.HistoryWriteIndex;
  if (index < 0 || index >= DrawingHistory::kEntries) index = 0;
  h.Entries[index] = entry;
  h.HistoryWriteIndex = static_cast<std::int16_t>((index + 1) % DrawingHistory::kEntries);
}

void StepControlPointLife(Module& m, TFactory& f, int point) {
  TControlPointSettings& p = f.rec().Point[point];
  if (p.LifeLeft <= 0) return;
  p.LifeLeft = static_cast<std::int16_t>(p.LifeLeft - 1);
  if (p.LifeLeft == 0) ResetControlPoint(m, f, point);
}

void StepColorLife(Module& m, TFactory& f) {
  TColorSettings& c = f.rec().Colors;
  if (c.ColorLifeCountdown <= 0) return;
  c.ColorLifeCountdown = static_cast<std::int16_t>(c.ColorLifeCountdown - 1);
  if (c.ColorLifeCountdown == 0) ResetColorRange(m, f);
}

// With LifeOn and LifeOff both 0 the reload gives 0 again: the factory never draws.
void StepLifePhases(TFactory& f) {
  TFactorySettings& s = f.rec().Settings;
  if (s.LifeOnLeft > 0)
    s.LifeOnLeft = static_cast<std::int16_t>(s.LifeOnLeft - 1);
  else if (s.LifeOffLeft > 0)
    s.LifeOffLeft = static_cast<std::int16_t>(s.LifeOffLeft - 1);
  if (s.LifeOnLeft == 0 && s.LifeOffLeft == 0) ReloadLifePhases(f);
}

}  // namespace

void ShowCycleMessage(Module& m, std::string_view text, std::string_view detail) {
  struct Showing {
    Module& m;
    std::uint8_t before;
    ~Showing() { m.MessageShowing = before; }
  } showing{m, m.MessageShowing};
  m.MessageShowing = 1;
  if (detail.empty())
    m.host().ShowMessage(text, kErrorCaption);
  else
    m.host().ShowDetailedMessage(text, kErrorCaption, detail);
}

void DrawFactoryRound(Module& m, TFactory& f, int writeBuffer, int readBuffer, bool record) {
  TFactoryRecord& r = f.rec();
  const std::int16_t x1 = r.Point[0].DrawX, y1 = r.Point[0].DrawY;
  const std::int16_t x2 = r.Point[1].DrawX, y2 = r.Point[1].DrawY;
  const CanvasPoint home = FactoryPosition(m, f);
  r.Settings.FactoryX = home.x;
  r.Settings.FactoryY = home.y;
  DrawRound(m, writeBuffer, readBuffer, x1, y1, x2, y2, f, true, false);
  const std::int16_t length = r.Settings.HistoryLength.value;
  if (length > 0 && record)
    Remember(m.History, {x1, y1, x2, y2, Wrap32(static_cast<std::int64_t>(m.History.HistoryCycle) + length), &f});
  r.Settings.DrawCount = Next32(r.Settings.DrawCount);
}

// Entries stay in the ring; the clock moves past them. A replay draws with the
// factory's settings as they are now. An entry whose factory has left the list
// is skipped, and a factory error in a replay is handled as in a round: the
// factory is shut down and named, and the replay goes on.
void ReplayHistory(Module& m) {
  for (const HistoryEntry& entry : m.History.Entries) {
    if (entry.DueCycle != m.History.HistoryCycle || m.IndexOf(entry.factory) < 0) continue;
    m.Cancel.ThrowIfAbandoned();
    const HistoryEntry due = entry;
    try {
      DrawRound(m, 0, ReadBufferFor(m), due.x1, due.y1, due.x2, due.y2, *due.factory, true, true);
    } catch (const FactoryError& error) {
      ShutDownAfter(m, *due.factory, error);
    }
  }
}

void AdvanceFactoryCounters(Module& m, TFactory& f, std::int32_t cycle) {
  if (f.rec().Settings.LifeOnLeft > 0) {
    StepControlPointLife(m, f, 0);
    StepControlPointLife(m, f, 1);
    StepColorLife(m, f);
    AdvanceMagneticLife(f);
  }
  const std::int16_t totalLife = f.rec().Settings.TotalLife;
  if (totalLife != 0 && cycle >= totalLife) f.rec().Settings.ShutDown = 1;
  StepLifePhases(f);
}

void RunCycle(Module& m) {
  // However the cycle ends, abandoned included, it no longer says where it is.
  struct ProgressReset {
    CycleProgress& p;
    ~ProgressReset() {
      for (std::atomic<int>* count : {&p.factory, &p.factories, &p.round, &p.rounds})
        count->store(0, std::memory_order_relaxed);
    }
  } progressReset{m.Progress};
  m.CycleCount = Next32(m.CycleCount);
  if (m.Header.GeneralTrace) m.AddTraceItem("Cycle: " + std::to_string(m.CycleCount));
  if (m.HistoryInUse == 1) ReplayHistory(m);
  m.Progress.factories.store(static_cast<int>(m.FactoryList.size()), std::memory_order_relaxed);
  for (std::size_t i = 0; i < m.FactoryList.size(); ++i) {
    m.SkipDraw = 0;
    TFactory& f = *m.FactoryList[i];
    if (!TakesPart(f)) continue;
    m.Progress.factory.store(static_cast<int>(i + 1), std::memory_order_relaxed);
    FactoryTurn(m, f);
  }
  if (m.PaintingActive == 1 && m.StrokeStarted == 1) m.StrokeStarted = 0;
  if (m.Header.ScreenUpdateCountdown == 0 && m.canvas.ChangedAreaValid == 1) {
    m.canvas.PresentChangedArea();
    m.canvas.ChangedAreaValid = 0;
  }
  // A failed automatic write abandons the rest of the cycle.
  if (!RunAutomation(m)) return;
  for (const auto& f : m.FactoryList)
    if (f->rec().Settings.IsActive == 1) AdvanceFactoryCounters(m, *f, m.CycleCount);
  m.History.HistoryCycle = Next32(m.History.HistoryCycle);
}

}  // namespace vm
