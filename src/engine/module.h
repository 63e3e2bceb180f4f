#pragma once
// The module: everything that lives as long as one open module does. The
// original program kept these as globals of its main window; here they are
// members of one object, passed where needed, so several modules (tests, the
// renderer) can live side by side.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "effects/draw_state.h"
#include "engine/history.h"
#include "engine/interactive.h"
#include "engine/random.h"
#include "engine/trace_log.h"
#include "model/factory.h"
#include "model/records.h"
#include "platform/file_io.h"

namespace vm {

class THost;

struct TPaintXY {
  std::int16_t x = 0, y = 0;
};

// The New Module defaults; every other setting keeps its value.
void ApplyNewModuleDefaults(TModuleHeader& header, TModuleTrailer& trailer);

class Module {
 public:
  explicit Module(THost& host);
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  THost& host() { return host_; }

  // ---- run commands ----
  void Run();
  void Stop();
  void Clear();
  void Restart();
  void NewModule();
  // One cycle of the running module (engine/cycle_driver.cpp).
  void RunCycle();

  // ---- files ----
  // Reads the whole module file before touching the live module, so a file
  // that cannot be read leaves everything as it was. Then it does what Open
  // Module does up to the automatic actions: AutoRun, AutoInteractive, AutoColor
  // and AutoCredits are left to the caller.
  FileResult OpenModuleFile(const std::string& path);
  // The same for a module image already in memory; name is used in messages.
  FileResult OpenModuleBytes(const std::string& name, std::span<const std::uint8_t> bytes);
  // Writes the module to path (Save Module's write step).
  FileResult SaveModuleFile(const std::string& path);
  // Reads one factory file and appends the factory (Open Factory).
  FileResult OpenFactoryFile(const std::string& path);
  FileResult SaveFactoryFile(TFactory& factory, const std::string& path);
  // Writes image buffer 0's memory block unchanged.
  FileResult SaveImageFile(const std::string& path) const;

  // ---- module settings ----
  void ApplyNewModuleDefaults();
  // "Vistamill - Untitled" or "Vistamill - " + the file part of ModuleFileName.
  std::string CaptionText() const;

  // ---- layout ----
  // Places the DrawBox for a client area of the given size and moves every
  // marker with it, so markers keep their place on the canvas.
  void PositionDrawBox(int clientWidth, int clientHeight);

  // ---- trace ----
  void AddTraceItem(std::string_view text) { Trace.Add(text); }

  // ---- random generator ----
  // Reseeds from the time of day, or from FixedClockSeed when it is set.
  void ReseedFromClock();

  // The factory list index of f, or -1.
  int IndexOf(const TFactory* f) const;

  // Program-wide state of the original main window.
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

 private:
  THost& host_;
};

}  // namespace vm
