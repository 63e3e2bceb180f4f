#pragma once
// What the effect pipeline decided about the levels of the current round:
// how many levels a pixel entering level 1 passes, whether they only pass
// it on, and the context's level settings the decision was made from, so
// that a change of those settings (a new round, or a test or effect writing
// the context) is seen before the plan is used again.

#include <cstdint>
#include <cstring>

#include "state/draw_context.h"

namespace vm {

enum class PipelineShape : std::uint8_t {
  General,      // the levels' own dispatch for every pixel (the reference path)
  PassThrough,  // every level is plain and runs no effect: the pixel is written
  PlainLevels,  // every level is plain; some run an effect
};

struct PipelinePlan {
  // The settings the plan was made from.
  struct Key {
    std::uint8_t type[kEffectLevels], modType[kEffectLevels], objectType[kEffectLevels];
    std::int16_t levelCount;
    std::uint8_t trace;
    friend bool operator==(const Key&, const Key&) = default;

    static Key Of(const TDrawContext& ctx) {
      Key k;
      std::memcpy(k.type, ctx.LevelType, sizeof k.type);
      std::memcpy(k.modType, ctx.LevelModType, sizeof k.modType);
      std::memcpy(k.objectType, ctx.LevelObjectType, sizeof k.objectType);
      k.levelCount = ctx.LevelCount;
      k.trace = ctx.DetailTraceOn;
      return k;
    }
  };

  Key key{};
  bool made = false;
  PipelineShape shape = PipelineShape::General;
  int levels = 0;  // the levels a pixel entering level 1 passes (PassThrough, PlainLevels)
};

}  // namespace vm
