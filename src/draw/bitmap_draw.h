#pragma once
// The "Bitmap" draw type: a bitmap file, or one image of a numbered series,
// drawn at its own size with its top-left pixel at control point 1.

#include <cstdint>
#include <string>

#include "draw/draw_types.h"

namespace vm {

// Which image of a series a round shows; off = the single named file.
struct BitmapSeries {
  bool on = false;
  std::int32_t drawCount = 0;
  std::int16_t start = 0, frequency = 0, count = 0;
};

// The file a round loads: the name's directory (up to its last ":", "\" or
// "/"; programDirectory when it has none) followed by the file part, or for a
// series by the file part's first three characters, the number
// ((drawCount - 1) div frequency) mod count + start as "%.5d", and ".BMP".
// A frequency or count of 0 in a series is the division by zero error.
std::string BitmapFilePath(const std::string& name, const std::string& programDirectory, const BitmapSeries& series);

void DrawBitmap(DrawCall& c);

}  // namespace vm
