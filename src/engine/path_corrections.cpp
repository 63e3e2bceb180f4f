// The path corrections: dispatch by PathCorrection, and the types that only
// place the drawn position relative to something (relative, follow, jitter,
// absolute position).

#include "engine/path_corrections.h"

#include <array>

#include "state/module.h"
#include "engine/path_step.h"

namespace vm {
namespace paths {
namespace {

// Control point 2 keeps its offset from point 1's own position but hangs on
// point 1's drawn position.
void RelativePath(PathStep& s) {
  if (s.point == 0) return;
  const TControlPointSettings& p1 = s.f.rec().Point[0];
  s.Draw(p1.DrawX - (p1.CurX - s.X), p1.DrawY - (p1.CurY - s.Y));
}

// Each point is drawn where the other one was drawn on its previous step.
// Until the factory has drawn once, or right after a restart, point 1 stays on
// its own position and point 2 joins point 1.
void FollowPath(PathStep& s) {
  const TControlPointSettings& p1 = s.f.rec().Point[0];
  const TControlPointSettings& p2 = s.f.rec().Point[1];
  if (s.f.rec().Settings.DrawCount == 1 || s.cp.JustReset == 1) {
    if (s.point == 0)
      s.Draw(s.X, s.Y);
    else
      s.Draw(p1.DrawX, p1.DrawY);
  } else if (s.point == 0) {
    s.Draw(p2.LastDrawX, p2.LastDrawY);
  } else {
    s.Draw(p1.LastDrawX, p1.LastDrawY);
  }
}

// Two separate draws, x first.
void JitterPath(PathStep& s) {
  const std::int32_t x = s.X + s.m.Rng.Random(s.S1) - Div(s.S1, 2);
  const std::int32_t y = s.Y + s.m.Rng.Random(s.S1) - Div(s.S1, 2);
  s.Draw(x, y);
}

void AbsolutePositionPath(PathStep& s) { s.Draw(s.S1, s.S2); }

void NoPath(PathStep&) {}

using PathFn = void (*)(PathStep&);

// Indexed by PathCorrection; an index beyond the table behaves as "None".
constexpr std::array<PathFn, 20> kPaths = {
    NoPath,                                          // 0 "None"
    RelativePath,                                    // 1 "Relative"
    FollowPath,                                      // 2 "Follow"
    CirclePath,                                      // 3 "Circle"
    WavePath,                                        // 4 "Wave"
    [](PathStep& s) { SpiralPath(s, false); },       // 5 "Archimedean Spiral"
    [](PathStep& s) { SpiralPath(s, true); },        // 6 "Archimedean Spiral Triangle"
    [](PathStep& s) { MandelaPath(s, false); },      // 7 "Mandela Partial 2D XY"
    [](PathStep& s) { MandelaPath(s, true); },       // 8 "Mandela Partial 2D XZ"
    [](PathStep& s) { KleinBottlePath(s, false); },  // 9 "Banchoff Klein Bottle 2D XY"
    [](PathStep& s) { KleinBottlePath(s, true); },   // 10 "Banchoff Klein Bottle 2D XZ"
    FeatherFractalPath,                              // 11 "Feather Fractal"
    [](PathStep& s) { CoverPath(s, 12); },           // 12 "Cover Left to Right"
    [](PathStep& s) { CoverPath(s, 13); },           // 13 "Cover Top to Bottom"
    [](PathStep& s) { CoverPath(s, 14); },           // 14 "Cover Right to Left"
    [](PathStep& s) { CoverPath(s, 15); },           // 15 "Cover Bottom to Top"
    JitterPath,                                      // 16 "Jitter"
    AbsolutePositionPath,                            // 17 "Absolute Position"
    TilePath,                                        // 18 "Tile"
    PaintPositionPath,                               // 19 "Paint Position"
};

}  // namespace
}  // namespace paths

void ApplyPathCorrection(Module& m, TFactory& factory, int point) {
  if (point < 0 || point > 1) return;
  TControlPointSettings& cp = factory.rec().Point[point];
  const std::uint8_t type = cp.PathCorrection;
  if (type >= paths::kPaths.size()) return;
  paths::PathStep s{m,
                    factory,
                    point,
                    cp,
                    cp.CurX,
                    cp.CurY,
                    cp.PathCorrStrength1.value,
                    cp.PathCorrStrength2.value,
                    cp.PathCorrStrength3.value,
                    FactoryPosition(m, factory),
                    Wrap16(m.canvas.CanvasWidth - 1),
                    Wrap16(m.canvas.CanvasHeight - 1)};
  paths::kPaths[type](s);
}

}  // namespace vm
