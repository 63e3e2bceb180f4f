#pragma once
// Image work that the renderer (and the desktop shell) hand to Qt: writing the
// canvas as PNG and decoding bitmap files.

#include <QImage>
#include <string>

#include "platform/file_io.h"
#include "platform/host.h"

namespace vm {

class Canvas;

// The pixels of image buffer 0 as a picture (null without a canvas); with
// fitSize > 0 scaled, smoothly and keeping its aspect, so that its larger side
// is fitSize pixels (a thumbnail).
QImage CanvasImage(const Canvas& canvas, int fitSize = 0);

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
