#pragma once
// "Turtle Drawing": a small recursive command language run from control
// point 1. "A" runs the whole program again one level deeper, "T" turns, "F"
// and "B" move forward and back, "L" moves forward on the last level only, "E"
// ends the current run; each command may take an argument such as "20", "2/"
// or "*3" applied to the current size.

#include <cstdint>
#include <string_view>

#include "draw/draw_types.h"

namespace vm {

// A program can ask for billions of steps (three "A" at depth 30 are 3^30
// runs); one turtle draw stops with a work-limit error after this many runs
// and lines together.
constexpr std::int64_t kTurtleWorkLimit = 50'000'000;

// The argument that starts at pos (pos is advanced past it): digits make the
// number N, one of "*+-/" the operator (the last counts), a blank ends it,
// anything else is skipped. Result: size - N, size + N, size x N, size div N
// (N = 0 taken as 1), N without operator, size when there is neither. An
// operator without digits or an N beyond the 32-bit range is the conversion
// error.
std::int16_t TurtleArgument(std::string_view program, std::size_t& pos, std::int16_t size);

// Runs the program from the turtle's current state at the given depth and
// size, stopping with the work-limit error after workLimit runs and lines.
void RunTurtleProgram(DrawCall& c, std::string_view program, int level, std::int16_t size,
                      std::int64_t workLimit = kTurtleWorkLimit);

void DrawTurtle(DrawCall& c);

}  // namespace vm
