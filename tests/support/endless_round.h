#pragma once
// A factory whose one drawing round never ends within any test: a Line drawn
// with a pen 32000 pixels wide through three "No operation" effect levels,
// about 3 x 10^11 level calls — some forty minutes on a fast 2026 core, and
// hours under a sanitizer. The tests of whatever must stop or bound a long
// round use it; none waits for it to end, so a faster processor changes
// nothing of what they see. (The pen stays below 32767 minus the line's
// length, where the pen square's far edge would wrap and leave it empty.)

#include "model/factory.h"

namespace vm::test {

inline void MakeRoundEndless(TFactory& f) {
  TFactorySettings& s = f.rec().Settings;
  s.DrawMode = 2;  // "Line"
  s.DrawStrength1.value = 32000;
  for (int i = 0; i < 3; ++i) s.Effect1Type[i] = 1;  // "No operation"
  f.rec().Point[1].LocX.value = 300;
}

}  // namespace vm::test
