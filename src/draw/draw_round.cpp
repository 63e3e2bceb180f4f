#include "draw/draw_round.h"

namespace vm {

void DrawRound(Module&, int, int, std::int16_t, std::int16_t, std::int16_t, std::int16_t, TFactory&, bool, bool) {}

}  // namespace vm
