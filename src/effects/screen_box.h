#pragma once
// The 3 x 3 box of screen pixels around a pixel, read through three row
// pointers. The neighbourhood effects take it for pixels whose whole box lies
// where the checked reads would find real pixels, so each neighbour costs one
// load; pixels on the borders keep the checked reads of CheckedScreen, which
// is also the reference the box is tested against. Both give At(dx, dy), the
// screen colour at (x + dx, y + dy).

#include <cstdint>

#include "canvas/canvas.h"

namespace vm {

struct ScreenBox {
  const std::uint8_t* row[3];  // rows y - 1, y, y + 1, each at column x

  RGB At(int dx, int dy) const {
    const std::uint8_t* p = row[dy + 1] + 3 * dx;
    return {p[2], p[1], p[0]};
  }
};

// Reads that test each pixel: black off the canvas or without the buffer.
struct CheckedScreen {
  const Canvas& canvas;
  int index, x, y;

  RGB At(int dx, int dy) const { return canvas.ReadPixel(index, x + dx, y + dy); }
};

// The box around (x, y) when it lies inside the columns and rows [0, w) x
// [0, h) of an existing buffer (w, h at most the canvas size); false leaves
// box unset.
inline bool BoxWithin(const Canvas& canvas, int index, int x, int y, int w, int h, ScreenBox& box) {
  if (x < 1 || y < 1 || x > w - 2 || y > h - 2) return false;
  const std::uint8_t* above = canvas.PixelRow(index, y - 1);
  if (!above) return false;
  box = {{above + 3 * x, canvas.PixelRow(index, y) + 3 * x, canvas.PixelRow(index, y + 1) + 3 * x}};
  return true;
}

// The box around (x, y) when all nine pixels are on the canvas.
inline bool BoxOnCanvas(const Canvas& canvas, int index, int x, int y, ScreenBox& box) {
  return BoxWithin(canvas, index, x, y, canvas.CanvasWidth, canvas.CanvasHeight, box);
}

}  // namespace vm
