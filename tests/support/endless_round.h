#pragma once
// A factory whose one drawing round is minutes of work: a Line drawn with a
// pen 2000 pixels wide through three "No operation" effect levels. The tests
// of whatever must stop or bound a long round use it.

#include "model/factory.h"

namespace vm::test {

inline void MakeRoundEndless(TFactory& f) {
  TFactorySettings& s = f.rec().Settings;
  s.DrawMode = 2;  // "Line"
  s.DrawStrength1.value = 2000;
  for (int i = 0; i < 3; ++i) s.Effect1Type[i] = 1;  // "No operation"
  f.rec().Point[1].LocX.value = 300;
}

}  // namespace vm::test
