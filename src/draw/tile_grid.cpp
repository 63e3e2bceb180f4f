#include "draw/tile_grid.h"

#include "model/numbers.h"
#include "model/records.h"

namespace vm {
namespace {

// The scale of one axis: canvas size / tile size as a 32-bit float, 1.0 untiled.
float TileScale(std::int16_t tile, int canvasSize) {
  return tile > 0 ? static_cast<float>(static_cast<double>(canvasSize) / tile) : 1.0f;
}

// One tile when the scale is exactly 1.0, else Trunc(scale) + 1 (the last
// one usually lies partly or wholly outside the canvas).
int TileCount(float scale) { return scale == 1.0f ? 1 : Trunc(scale) + 1; }

std::int16_t TileCoordinate(std::int16_t v, float scale, int index, std::int16_t tile) {
  return Wrap16(Trunc(v / static_cast<double>(scale)) + index * tile);
}

}  // namespace

TileGrid TileGrid::FromSettings(TFactorySettings& s, int canvasWidth, int canvasHeight) {
  if (s.Tilex.value > canvasWidth) s.Tilex.value = 0;
  if (s.TileY.value > canvasHeight) s.TileY.value = 0;
  TileGrid g;
  g.tileX = s.Tilex.value;
  g.tileY = s.TileY.value;
  g.sx = TileScale(g.tileX, canvasWidth);
  g.sy = TileScale(g.tileY, canvasHeight);
  g.columns = TileCount(g.sx);
  g.rows = TileCount(g.sy);
  return g;
}

CopyRect TileGrid::Tile(const CopyRect& c, int tx, int ty) const {
  return {TileCoordinate(c.x1, sx, tx, tileX), TileCoordinate(c.y1, sy, ty, tileY), TileCoordinate(c.x2, sx, tx, tileX),
          TileCoordinate(c.y2, sy, ty, tileY)};
}

}  // namespace vm
