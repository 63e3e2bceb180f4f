#pragma once
// The canvas as a Qt picture, for the desktop shell; the files of pictures
// are in picture_files.h.

#include <QImage>
#include <cstdint>

#include "qt_support/picture_files.h"

namespace vm {

class Canvas;

// A picture of top-down rows of r, g, b; with fitSize > 0 scaled, smoothly
// and keeping its aspect, so that its larger side is fitSize pixels.
QImage RgbImage(const std::uint8_t* rgb, int width, int height, int fitSize = 0);

// The pixels of image buffer 0 as a picture (null without a canvas); with
// fitSize > 0 scaled as RgbImage scales (a thumbnail).
QImage CanvasImage(const Canvas& canvas, int fitSize = 0);

}  // namespace vm
