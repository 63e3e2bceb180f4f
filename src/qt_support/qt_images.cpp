/*
 * Builds the QImage from the same RGB copy of buffer 0 that PNG writing uses.
 */
#include "qt_support/qt_images.h"

#include "canvas/canvas.h"

namespace vm {

QImage CanvasImage(const Canvas& canvas, int fitSize) {
  if (!canvas.Exists(0)) return {};
  return RgbImage(CanvasRgb(canvas).data(), canvas.CanvasWidth, canvas.CanvasHeight, fitSize);
}

}  // namespace vm
