/*
 * Records the left-button stroke in the module: a press starts a new list, moves add to it while
 * painting is active, and a release only stops the recording.
 */
#include "engine/paint_stroke.h"

#include "engine/factory_commands.h"
#include "state/module.h"
#include "model/numbers.h"

namespace vm {
namespace {

void Record(Module& m, int x, int y) {
  m.PaintX = Wrap16(x);
  m.PaintY = Wrap16(y);
  m.PaintPositions.push_back(TPaintXY{m.PaintX, m.PaintY});
}

}  // namespace

void StrokePress(Module& m, MouseButton button, int x, int y) {
  if (m.PaintingActive != 0 || button != MouseButton::Left) return;
  m.PaintingActive = 1;
  m.StrokeStarted = 1;
  m.PaintPositions.clear();
  Record(m, x, y);
}

void StrokeMove(Module& m, int x, int y) {
  if (m.PaintingActive != 1) return;
  m.StrokeStarted = 0;
  Record(m, x, y);
}

// The recorded positions stay until the next press.
void StrokeRelease(Module& m) { m.PaintingActive = 0; }

}  // namespace vm
