#pragma once
// What every path correction works with during one step of one control point.
// Shared by the path families (path_corrections.cpp, path_figures.cpp,
// path_sweeps.cpp, paint_position.cpp); not used outside them.

#include <array>
#include <cstdint>

#include "engine/control_point_motion.h"
#include "model/numbers.h"
#include "model/records.h"
#include "state/module.h"

namespace vm {

struct Module;
struct TFactory;

namespace paths {

struct PathStep {
  Module& m;
  TFactory& f;
  int point;                  // 0 or 1
  TControlPointSettings& cp;  // the moving point's block (its run-time path state)
  std::int16_t X, Y;          // CurX, CurY after this step's motion
  std::int16_t S1, S2, S3;    // PathCorrStrength1 .. 3
  CanvasPoint F;              // factory position
  std::int16_t W, H;          // canvas width - 1, height - 1

  void Draw(std::int64_t x, std::int64_t y) {
    cp.DrawX = Wrap16(x);
    cp.DrawY = Wrap16(y);
  }
  // True once, on the first step after a restart: the path sets itself up.
  bool SetUp() {
    if (cp.PathStarted != 0) return false;
    cp.PathStarted = 1;
    return true;
  }
};

// -v in 16-bit arithmetic (Abs16 is the matching absolute value).
inline std::int16_t Neg16(std::int16_t v) { return Wrap16(-static_cast<std::int32_t>(v)); }

// PathF1 .. PathF8 as plain values to work on: the record's floats are packed
// and may not be bound to references or pointers.
using PathFloats = std::array<float, 8>;
inline PathFloats LoadPathFloats(const TControlPointSettings& cp) {
  PathFloats f;
  for (std::size_t i = 0; i < f.size(); ++i) f[i] = cp.PathF[i];
  return f;
}
inline void StorePathFloats(TControlPointSettings& cp, const PathFloats& f) {
  for (std::size_t i = 0; i < f.size(); ++i) cp.PathF[i] = f[i];
}

// The path families.
void CirclePath(PathStep& s);
void WavePath(PathStep& s);
void SpiralPath(PathStep& s, bool triangle);
void MandelaPath(PathStep& s, bool xz);
void KleinBottlePath(PathStep& s, bool xz);
void FeatherFractalPath(PathStep& s);
void CoverPath(PathStep& s, std::uint8_t type);
void TilePath(PathStep& s);
void PaintPositionPath(PathStep& s);

}  // namespace paths
}  // namespace vm
