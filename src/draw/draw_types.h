#pragma once
// The 41 draw types, indexed by DrawMode. Each family file registers its
// types; an index without a function draws nothing.

#include <array>
#include <cstdint>
#include <string_view>

#include "state/draw_context.h"

namespace vm {

struct Module;

constexpr int kDrawTypes = 41;

// One draw of one rectangle (a copy and tile of a round) in the round colour.
// A draw type may replace the rectangle (the caller's bounding box then uses
// the new one) and may end the tile loops of its copy or the whole round. A
// draw that ends either adds no bounding box to the changed area; ending the
// round also skips the round's end step (a push-button factory stays active).
struct DrawCall {
  Module& m;
  TDrawContext& ctx;
  std::int16_t x1, y1, x2, y2;
  std::int16_t r, g, b;  // the round colour
  bool EndCopyTiles = false;
  bool EndRound = false;
  bool TrackChangedArea = true;  // the round's trackChangedArea
};

using DrawTypeFn = void (*)(DrawCall&);

struct DrawTypeTable {
  std::array<DrawTypeFn, kDrawTypes> fn{};
  void Set(int index, DrawTypeFn f) { fn[index] = f; }
};

const DrawTypeTable& DrawTypes();

void RegisterShapeDrawTypes(DrawTypeTable& t);       // shapes.cpp
void RegisterShadedDrawTypes(DrawTypeTable& t);      // shaded_draw_types.cpp
void RegisterPixelBlockDrawTypes(DrawTypeTable& t);  // pixel_block_draw_types.cpp
void RegisterFractalDrawTypes(DrawTypeTable& t);     // fractal_draw_types.cpp
void RegisterOtherDrawTypes(DrawTypeTable& t);       // other_draw_types.cpp

extern const std::array<std::string_view, kDrawTypes> kDrawTypeNames;

}  // namespace vm
