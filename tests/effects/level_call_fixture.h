#pragma once
// The effect fixture with calls of one level's effect alone, at any level,
// for the effects that only compute a function result.

#include <optional>
#include <string>

#include "effects/effect_fixture.h"
#include "model/errors.h"

namespace vm::test {

class LevelCallFixture : public EffectFixture {
 protected:
  static constexpr int kWidth = 200, kHeight = 150;

  LevelCallFixture() { UseCanvas(kWidth, kHeight); }

  TFactorySettings& settings() { return factory->rec().Settings; }

  // Level `level` (1..10) runs effect `kind` with P1..P5 and P6.
  void SetKind(int kind, int p1 = 0, int p2 = 0, int p3 = 0, int p4 = 0, int p5 = 0, const std::string& p6 = "",
               int level = 1) {
    auto w = [](int v) { return static_cast<std::int16_t>(v); };
    SetLevel(level, kind, {w(p1), w(p2), w(p3), w(p4), w(p5)}, p6);
  }

  // Runs the effect of level `level` on the working pixel and returns the call.
  LevelCall Call(int x, int y, int r = 0, int g = 0, int b = 0, int level = 1) {
    auto w = [](int v) { return static_cast<std::int16_t>(v); };
    LevelCall c{m, ctx(), level, level - 1, w(x), w(y), w(r), w(g), w(b), 0, 0.0f};
    const EffectFn fn = Effects().fn[ctx().LevelType[level - 1]];
    EXPECT_NE(fn, nullptr) << "effect kind " << int{ctx().LevelType[level - 1]} << " is not registered";
    if (fn) fn(c);
    return c;
  }

  // The level's function result for the working pixel.
  float F(int x, int y, int r = 0, int g = 0, int b = 0, int level = 1) {
    return Call(x, y, r, g, b, level).FuncResult;
  }

  // The error kind the level raises at (x, y), or nothing when it raises none.
  std::optional<ErrorKind> ErrorAt(int x, int y, int level = 1) {
    try {
      Call(x, y, 0, 0, 0, level);
    } catch (const FactoryError& e) {
      return e.kind();
    }
    return std::nullopt;
  }

  Module& m = module;
};

}  // namespace vm::test
