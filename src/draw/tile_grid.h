#pragma once
// The tile grid of a round: each copy is drawn once per tile column and row,
// scaled down by sx = W / Tilex and sy = H / TileY (32-bit floats) and shifted
// by whole tiles. A Tilex or TileY of 0 or less draws untiled.

#include <cstdint>

#include "draw/copy_list.h"

namespace vm {

struct TFactorySettings;

struct TileGrid {
  std::int16_t tileX = 0, tileY = 0;
  float sx = 1.0f, sy = 1.0f;
  int columns = 1, rows = 1;

  // The grid of the factory's Tilex and TileY on a W x H canvas. A tile size
  // larger than the canvas is reset to 0 in the settings (the change stays).
  static TileGrid FromSettings(TFactorySettings& s, int canvasWidth, int canvasHeight);

  // The rectangle of copy c in column tx and row ty:
  // x' = Trunc(x / sx) + tx * Tilex, y' = Trunc(y / sy) + ty * TileY.
  CopyRect Tile(const CopyRect& c, int tx, int ty) const;
};

}  // namespace vm
