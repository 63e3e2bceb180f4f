#pragma once
// The turtle of "Turtle Drawing": kept module-wide between rounds and set
// afresh at the start of every turtle round.

#include <cstdint>

namespace vm {

struct TurtleState {
  std::int16_t TurtleAngle = 0;  // degrees; 0 points right, 90 down the canvas
  std::int16_t TurtleX = 0;
  std::int16_t TurtleY = 0;
};

}  // namespace vm
