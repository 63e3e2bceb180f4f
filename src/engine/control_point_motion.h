#pragma once
// The two control points of a factory: their restart at the start position
// and one motion step (pull, friction and velocity limits, wall reaction,
// tether, path correction and the mix into the drawn position).

#include <cstdint>

namespace vm {

struct Module;
struct TFactory;

// One step of control point `point` (0 or 1; any other index does nothing),
// pulled by (pullX, pullY). Sets CurX/CurY and the drawn DrawX/DrawY.
void MoveControlPoint(Module& m, TFactory& factory, int point, std::int16_t pullX, std::int16_t pullY);

// ResetControlPoint is declared with the factory reset (engine/factory_reset.h).

}  // namespace vm
