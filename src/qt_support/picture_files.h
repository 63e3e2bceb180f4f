#pragma once
// The canvas as a PNG file and the pictures of the "Bitmap" draw types, read
// and written through the program's picture codec (picture_codec.h).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/host.h"

namespace vm {

class Canvas;

// The pixels of image buffer 0 as top-down rows of r, g, b (empty without a canvas).
std::vector<std::uint8_t> CanvasRgb(const Canvas& canvas);

// Writes the pixels of image buffer 0 as a PNG file (through a temporary file).
// With fitSize > 0 the picture is scaled, smoothly and keeping its aspect, so
// that its larger side is fitSize pixels (a thumbnail).
FileResult WriteCanvasPng(const Canvas& canvas, const std::string& path, int fitSize = 0);

// The most pixels a picture may have: 8192 x 8192 (192 MB decoded).
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{8192} * 8192;

// Decodes any bitmap Qt's image reader accepts, of at most maxPixels pixels.
// A larger one is refused from the size its header states, before it is
// decoded, with out.refusal saying so; a picture whose format does not state
// its size is held to the same bound while Qt decodes it.
bool DecodeBitmapFile(const std::string& path, LoadedBitmap& out, std::int64_t maxPixels = kMaxPicturePixels);

}  // namespace vm
