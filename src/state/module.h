#pragma once
// The module: everything that lives as long as one open module does, as
// plain data. The effect pipeline, the drawing round and the engine's commands
// all work on it; nothing here is global, so several modules (tests, the
// renderer, runners on their own threads) live side by side.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "model/factory.h"
#include "model/numbers.h"
#include "model/records.h"
#include "state/cycle_cancel.h"
#include "state/draw_state.h"
#include "state/history.h"
#include "state/interactive.h"
#include "state/random.h"
#include "state/session_event.h"
#include "state/trace_log.h"

namespace vm {

class THost;

struct TPaintXY {
  std::int16_t x = 0, y = 0;
};

struct CanvasPoint {
  std::int16_t x = 0, y = 0;
};

// The New Module defaults; every other setting keeps its value.
void ApplyNewModuleDefaults(TModuleHeader& header, TModuleTrailer& trailer);

struct Module {
  explicit Module(THost& host);
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  THost& host() const { return *host_; }
  void AddTraceItem(std::string_view text) { Trace.Add(text); }
  // Reseeds from the time of day, or from FixedClockSeed when it is set.
  void ReseedFromClock();
  // The factory list index of f, or -1.
  int IndexOf(const TFactory* f) const;

  std::vector<std::unique_ptr<TFactory>> FactoryList;
  TFactory* SelectedFactory = nullptr;
  std::vector<TPaintXY> PaintPositions;
  std::uint8_t Running = 0;
  std::int32_t CycleCount = 0;
  std::uint8_t MessageShowing = 0;
  std::uint8_t PaintingActive = 0;
  std::uint8_t StrokeStarted = 0;
  std::int16_t PaintX = 0, PaintY = 0;
  std::string ProgramDirectory;
  std::string ModuleFileName;
  std::uint8_t HistoryInUse = 0;
  std::array<float, 256> NoiseTable{};
  std::int32_t AutoSaveSerial = 0;
  std::uint8_t SkipDraw = 0;  // set by a path correction: this factory's remaining rounds do not draw

  TModuleHeader Header{};
  TModuleTrailer Trailer{};

  Canvas canvas;
  RandomGenerator Rng;
  TraceLog Trace;
  InteractiveState Interactive;
  DrawingHistory History;
  DrawState Draw;

  // The DrawBox: where canvas pixel (0, 0) is shown in the client area.
  int DrawBoxLeft = 0, DrawBoxTop = 0;
  int DrawBoxWidth = 0, DrawBoxHeight = 0;

  // Headless runs replace every reseed from the clock with this seed.
  std::optional<std::uint32_t> FixedClockSeed;
  // Where the numbered auto-save series goes; empty = ProgramDirectory.
  std::string AutoSaveDirectory;
  // A failed automatic write is shown once, until its series writes again.
  bool AutoSaveFailureShown = false;
  bool WallpaperFailureShown = false;

  // Set by the module's owner to abandon a cycle that runs too long; read by
  // the drawing loops. Progress is how far the running cycle is.
  CycleCancel Cancel;
  CycleProgress Progress;

  // While a session is recorded, every user event applied to the module and
  // every reset of the cycle count.
  std::optional<std::vector<SessionEvent>> Recording;
  // How often Run has set CycleCount back to 0, and the count before the last
  // time: a replay follows the recording's resets with them.
  std::uint32_t CountResets = 0;
  std::int32_t CountResetFrom = 0;

 private:
  THost* host_;
};

// The factory position: the marker's top-left corner in canvas coordinates.
inline CanvasPoint FactoryPosition(const Module& m, const TFactory& f) {
  return {Wrap16(f.Left - m.DrawBoxLeft), Wrap16(f.Top - m.DrawBoxTop)};
}

}  // namespace vm
