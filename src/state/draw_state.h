#pragma once
// Module-wide state of drawing: the draw context of the current round, the
// pipeline's plan of the round, the flow state of the working pixel in the
// pipeline, and the per-module state that effect families and draw types keep
// between pixels or rounds. A family that needs such state adds one member here.

#include <cstdint>

#include "state/draw_context.h"
#include "state/effect_tables.h"
#include "state/pipeline_plan.h"
#include "state/pixel_flow_state.h"
#include "state/turtle_state.h"

namespace vm {

struct DrawState {
  TDrawContext ctx;
  PixelFlowState flow;
  PipelinePlan plan;  // made from ctx at the round's start (effects/pipeline.h)
  TurtleState turtle;
  CustomNoiseTable CustomNoise;  // the texture effects' custom table, built once per round
  CellRuleTable CellRules;       // "Cell Automaton Func (F)", built once per round
  // Units of drawing work too small to check the cycle's deadline each time
  // (level calls, pen points, tiles, turtle steps); every few thousandth
  // checks it. Only its low bits matter: it wraps freely.
  std::uint32_t WorkCount = 0;
};

}  // namespace vm
