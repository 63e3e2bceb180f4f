// The path corrections that walk the canvas on a grid: the four cover sweeps
// and the tile walk. Cursor (I, J) = (PathI, PathJ), steps or cell counts in
// (PathStepX, PathStepY).

#include "engine/path_step.h"

namespace vm::paths {
namespace {

constexpr std::uint8_t kCoverLeftToRight = 12, kCoverTopToBottom = 13, kCoverRightToLeft = 14;

// One move of a boustrophedon sweep along `run` (the coordinate that moves
// every step). Past its end (beyond limit, or more than one step before 0) the
// run turns and steps back, and the cross coordinate moves one step, itself
// turning when it is past its own end.
void SweepMove(std::int16_t& run, std::int16_t& runStep, std::int16_t runLimit, std::int16_t& cross,
               std::int16_t& crossStep, std::int16_t crossLimit) {
  if (run > runLimit || run < Neg16(Abs16(runStep))) {
    runStep = Neg16(runStep);
    run = Wrap16(run + runStep);
    if (cross > crossLimit || cross < Neg16(Abs16(crossStep))) crossStep = Neg16(crossStep);
    cross = Wrap16(cross + crossStep);
  } else {
    run = Wrap16(run + runStep);
  }
}

}  // namespace

// Types 12 and 14 sweep columns (J runs), 13 and 15 rows (I runs); 12 and 13
// start at the top-left corner with steps S1 + 1, 14 and 15 at the
// bottom-right one with steps -(S1 + 1).
void CoverPath(PathStep& s, std::uint8_t type) {
  TControlPointSettings& cp = s.cp;
  if (s.SetUp()) {
    const bool fromTopLeft = type == kCoverLeftToRight || type == kCoverTopToBottom;
    const std::int16_t step = Wrap16(s.S1 + 1);
    cp.PathI = fromTopLeft ? 0 : Wrap16(s.W - s.S1 + 1);
    cp.PathJ = fromTopLeft ? 0 : Wrap16(s.H - s.S1 + 1);
    cp.PathStepX = cp.PathStepY = fromTopLeft ? step : Neg16(step);
  }
  std::int16_t i = cp.PathI, j = cp.PathJ, sx = cp.PathStepX, sy = cp.PathStepY;
  s.Draw(i, j);
  if (type == kCoverLeftToRight || type == kCoverRightToLeft)
    SweepMove(j, sy, s.H, i, sx, s.W);
  else
    SweepMove(i, sx, s.W, j, sy, s.H);
  cp.PathI = i;
  cp.PathJ = j;
  cp.PathStepX = sx;
  cp.PathStepY = sy;
}

// Cells of S1 x S1 pixels visited row by row: nx = S2 cells across (PathStepX)
// and ny = S3 down (PathStepY), or as many as fill the canvas when 0; the
// counts are fixed at set-up. S1 = 0 would divide by zero and make every cell
// the origin: it leaves the drawn position the point's own, and the walk sets
// itself up once S1 is not 0.
void TilePath(PathStep& s) {
  if (s.S1 == 0) return;
  TControlPointSettings& cp = s.cp;
  if (s.SetUp()) {
    cp.PathI = 0;
    cp.PathJ = 0;
    cp.PathStepX = s.S2 != 0 ? s.S2 : Wrap16(Div(s.W, s.S1) + 1);
    cp.PathStepY = s.S3 != 0 ? s.S3 : Wrap16(Div(s.H, s.S1) + 1);
  }
  std::int16_t i = cp.PathI, j = cp.PathJ;
  s.Draw(i * s.S1, j * s.S1);
  i = Wrap16(i + 1);
  if (i == cp.PathStepX) {
    i = 0;
    j = Wrap16(j + 1);
    if (j == cp.PathStepY) j = 0;
  }
  cp.PathI = i;
  cp.PathJ = j;
}

}  // namespace vm::paths
