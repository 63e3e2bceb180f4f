#include "draw/turtle_drawing.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "draw/draw_type_support.h"
#include "effects/cycle_work.h"
#include "state/module.h"

namespace vm {
namespace {

constexpr int kMaxTurtleDepth = 30;

[[noreturn]] void NotAnInteger(const std::string& text) {
  throw FactoryError(ErrorKind::Conversion, "'" + text + "' is not a valid integer value");
}

std::int32_t ParseDecimal(const std::string& digits) {
  std::int64_t n = 0;
  for (char d : digits) {
    n = n * 10 + (d - '0');
    if (n > INT32_MAX) NotAnInteger(digits);
  }
  return static_cast<std::int32_t>(n);
}

class TurtleProgram {
 public:
  TurtleProgram(DrawCall& c, std::string_view program, std::int64_t workLimit)
      : m_(c.m), turtle_(c.m.Draw.turtle), program_(program), colour_(RoundColourArgs(c)), workLimit_(workLimit) {}

  // Runs the whole program from its first character at the given level.
  void Run(int level, std::int16_t size) {
    CountWork();
    std::size_t pos = 0;
    while (pos < program_.size()) {
      const char command = static_cast<char>(std::toupper(static_cast<unsigned char>(program_[pos++])));
      switch (command) {
        case 'A':
          if (level > 0) Run(level - 1, TurtleArgument(program_, pos, size));
          break;
        case 'T':
          if (level > 0)
            turtle_.TurtleAngle = Wrap16(Mod(Wrap16(turtle_.TurtleAngle + TurtleArgument(program_, pos, size)), 360));
          break;
        case 'F':
          if (level > 0) Forward(TurtleArgument(program_, pos, size));
          break;
        case 'B':
          if (level > 0) Forward(Wrap16(-TurtleArgument(program_, pos, size)));
          break;
        case 'L':
          if (level == 0) Forward(TurtleArgument(program_, pos, size));
          break;
        case 'E':
          return;
        default:
          break;
      }
    }
  }

 private:
  // A run and a line are each a unit of the cycle's work too: a program
  // can recurse for seconds without drawing.
  void CountWork() {
    CountCycleWork(m_);
    if (++work_ > workLimit_)
      throw FactoryError(ErrorKind::WorkLimit, "Turtle Drawing work limit (" + std::to_string(workLimit_) +
                                                   " lines and recursions per round)");
  }

  // a = angle x 3.1415 / 180 (this constant, not pi); the offsets are 32-bit
  // floats, cut toward zero. The segment's box, one pixel wider on each side,
  // always joins the changed area.
  void Forward(std::int16_t d) {
    CountWork();
    const double a = turtle_.TurtleAngle * 3.1415 / 180.0;
    const float fx = static_cast<float>(std::cos(a) * d), fy = static_cast<float>(std::sin(a) * d);
    const std::int16_t x = Wrap16(turtle_.TurtleX + Trunc(fx)), y = Wrap16(turtle_.TurtleY + Trunc(fy));
    DrawPenLine(m_, turtle_.TurtleX, turtle_.TurtleY, x, y, colour_);
    m_.canvas.ExtendChangedArea(std::min(turtle_.TurtleX, x) - 1, std::min(turtle_.TurtleY, y) - 1,
                                std::max(turtle_.TurtleX, x) + 1, std::max(turtle_.TurtleY, y) + 1);
    turtle_.TurtleX = x;
    turtle_.TurtleY = y;
  }

  Module& m_;
  TurtleState& turtle_;
  std::string_view program_;
  PlotArgs colour_;
  std::int64_t workLimit_;
  std::int64_t work_ = 0;
};

}  // namespace

std::int16_t TurtleArgument(std::string_view program, std::size_t& pos, std::int16_t size) {
  std::string digits;
  char op = 0;
  while (pos < program.size()) {
    const char ch = program[pos++];
    if (ch == ' ') break;
    if (std::isdigit(static_cast<unsigned char>(ch)))
      digits += ch;
    else if (ch == '*' || ch == '+' || ch == '-' || ch == '/')
      op = ch;
  }
  if (op == 0) return digits.empty() ? size : Wrap16(ParseDecimal(digits));
  if (digits.empty()) NotAnInteger(digits);
  const std::int64_t n = ParseDecimal(digits);
  switch (op) {
    case '-':
      return Wrap16(size - n);
    case '+':
      return Wrap16(size + n);
    case '*':
      return Wrap16(size * n);
    default:
      return Wrap16(size / (n == 0 ? 1 : n));
  }
}

void RunTurtleProgram(DrawCall& c, std::string_view program, int level, std::int16_t size, std::int64_t workLimit) {
  TurtleProgram(c, program, workLimit).Run(level, size);
}

// The turtle starts at control point 1 facing DrawStrength1 degrees; the
// program runs at depth Min(DrawStrength2, 30) with size DrawStrength3.
void DrawTurtle(DrawCall& c) {
  const DrawParams p = ReadDrawParams(c.ctx);
  TurtleState& turtle = c.m.Draw.turtle;
  turtle.TurtleAngle = p.s1;
  turtle.TurtleX = c.x1;
  turtle.TurtleY = c.y1;
  RunTurtleProgram(c, p.s6, std::min<int>(p.s2, kMaxTurtleDepth), p.s3);
}

}  // namespace vm
