/*
 * Takes the smaller of two whole-number fits: a 400 by 300 canvas on a 1920 by 1080 screen gives
 * min(3, 2) = 2.
 */
#include "app/welcome/comfortable_zoom.h"

#include <algorithm>

namespace vm {

int ComfortableZoom(QSize canvas, QSize screen, int maxZoom) {
  if (canvas.width() <= 0 || canvas.height() <= 0) return 1;
  const int byWidth = screen.width() * 2 / 3 / canvas.width();
  const int byHeight = screen.height() * 2 / 3 / canvas.height();
  // The inner max keeps the bounds of clamp in order when maxZoom is below 1.
  return std::clamp(std::min(byWidth, byHeight), 1, std::max(maxZoom, 1));
}

}  // namespace vm
