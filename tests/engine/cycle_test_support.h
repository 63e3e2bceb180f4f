#pragma once
// A module with a 100 x 80 canvas and helpers to follow the cycle through its
// trace lines.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "state/module.h"
#include "model/factory.h"
#include "support/recording_host.h"
#include "engine/cycle_driver.h"
#include "engine/run_commands.h"

namespace vm::test {

inline constexpr const char* kPointsPrefix = "        Control Points x1 y1 x2 y2: ";

// A recording host whose trace lines and messages can run a test's hook.
struct CycleHost : RecordingHost {
  void TraceLineAdded(std::string_view line) override {
    RecordingHost::TraceLineAdded(line);
    if (onTrace) onTrace(line);
  }
  void ShowMessage(std::string_view text, std::string_view caption) override {
    RecordingHost::ShowMessage(text, caption);
    if (onMessage) onMessage();
  }
  void InstallWallpaper(const std::string& path) override { wallpapers.push_back(path); }
  std::string WallpaperDirectory() override { return wallpaperDirectory; }

  std::function<void(std::string_view)> onTrace;
  std::function<void()> onMessage;
  std::vector<std::string> wallpapers;
  std::string wallpaperDirectory;
};

struct CycleFixture : ::testing::Test {
  CycleFixture() {
    m.canvas.CreateImageBuffer(0, 100, 80);
    m.FixedClockSeed = 1;
  }

  // A new factory with its marker at (30, 20) on the canvas.
  TFactory& AddFactory(const char* name = "000") {
    m.FactoryList.push_back(MakeNewFactory());
    TFactory& f = *m.FactoryList.back();
    f.Left = 30;
    f.Top = 20;
    f.rec().Settings.NameEdit.set(name);
    return f;
  }

  // Both points at fixed start positions with a constant velocity: no
  // walls, no friction, no tether, no path correction.
  static void SetStraightMotion(TFactory& f, int x1, int y1, int vx1, int vy1, int x2, int y2, int vx2, int vy2) {
    const int start[2][4] = {{x1, y1, vx1, vy1}, {x2, y2, vx2, vy2}};
    for (int i = 0; i < 2; ++i) {
      TControlPointSettings& p = f.rec().Point[i];
      p.LocX.value = static_cast<std::int16_t>(start[i][0]);
      p.LocY.value = static_cast<std::int16_t>(start[i][1]);
      p.LocXOffset = p.LocYOffset = 0;
      p.VelocityX.value = static_cast<std::int16_t>(start[i][2]);
      p.VelocityY.value = static_cast<std::int16_t>(start[i][3]);
      p.MinVelocityX.value = p.MinVelocityY.value = -1000;
      p.MaxVelocityX.value = p.MaxVelocityY.value = 1000;
      p.WallReactionMode = 9;
      p.PathCorrection = 0;
      p.PathCorrMix.value = 100;
    }
  }

  // Runs the module for n cycles with the general trace on.
  void RunTraced(int n) {
    m.Header.GeneralTrace = 1;
    if (!m.Running) RunModule(m);
    for (int i = 0; i < n; ++i) RunCycle(m);
  }

  // The cycles in which the named factory performed at least one round.
  std::vector<int> CyclesDrawnBy(const std::string& name) const {
    std::vector<int> cycles;
    int cycle = 0;
    for (const std::string& line : host.trace) {
      if (line.rfind("Cycle: ", 0) == 0) cycle = std::stoi(line.substr(7));
      if (line == "    Factory: " + name && (cycles.empty() || cycles.back() != cycle)) cycles.push_back(cycle);
    }
    return cycles;
  }

  // The control point lines, without their prefix.
  std::vector<std::string> PointLines() const {
    std::vector<std::string> out;
    for (const std::string& line : host.trace)
      if (line.rfind(kPointsPrefix, 0) == 0) out.push_back(line.substr(std::string(kPointsPrefix).size()));
    return out;
  }

  CycleHost host;
  Module m{host};
};

inline std::string Points(int x1, int y1, int x2, int y2) {
  char text[64];
  std::snprintf(text, sizeof text, "%d %d %d %d", x1, y1, x2, y2);
  return text;
}

}  // namespace vm::test
