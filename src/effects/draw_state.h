#pragma once
// Module-wide state of drawing: the draw context of the current round, the
// flow state of the working pixel in the pipeline, and the per-module state
// that effect families and draw types keep between pixels or rounds. A family
// that needs such state adds one member here.

#include "effects/cell_rules.h"
#include "draw/turtle_state.h"
#include "effects/draw_context.h"
#include "effects/noise_tables.h"
#include "effects/pipeline.h"

namespace vm {

struct DrawState {
  TDrawContext ctx;
  PixelFlowState flow;
  TurtleState turtle;
  CustomNoiseTable CustomNoise;  // the texture effects' custom table, built once per round
  CellRuleTable CellRules;  // "Cell Automaton Func (F)", built once per round
};

}  // namespace vm
