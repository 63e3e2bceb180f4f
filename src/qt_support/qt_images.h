#pragma once
// Image work that the renderer (and the desktop shell) hand to Qt: writing the
// canvas as PNG and decoding bitmap files.

#include <string>

#include "platform/file_io.h"
#include "platform/host.h"

namespace vm {

class Canvas;

// Writes the pixels of image buffer 0 as a PNG file (through a temporary file).
FileResult WriteCanvasPng(const Canvas& canvas, const std::string& path);

// Decodes any bitmap Qt's image reader accepts.
bool DecodeBitmapFile(const std::string& path, LoadedBitmap& out);

}  // namespace vm
