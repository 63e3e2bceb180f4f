#pragma once
// The twenty path corrections: after a control point has moved, its path type
// may set the drawn position (DrawX, DrawY). It reads CurX and CurY and never
// changes them; a path may also ask the round not to draw (Module::SkipDraw).

namespace vm {

struct Module;
struct TFactory;

void ApplyPathCorrection(Module& m, TFactory& factory, int point);

}  // namespace vm
