#pragma once
// The picture work handed to Qt's image code (PNG encoding, with the smooth
// scaling of a thumbnail, and decoding the pictures the "Bitmap" draw types
// read) behind plain types, so that a program may load Qt's image code only
// when a run needs it: the desktop links it (linked_picture_codec.cpp), the
// renderer loads it as a plugin (cli/loaded_picture_codec.cpp).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host.h"

namespace vm {

struct PictureCodec {
  // PNG bytes of a picture of top-down rows of r, g, b; with fitSize > 0
  // scaled, smoothly and keeping its aspect, so that its larger side is
  // fitSize pixels. False when encoding failed.
  bool (*encodePng)(const std::uint8_t* rgb, int width, int height, int fitSize, std::vector<std::uint8_t>& png);
  // Decodes any picture Qt's image reader accepts, of at most maxPixels
  // pixels; one larger is refused with out.refusal saying so.
  bool (*decode)(const std::string& path, LoadedBitmap& out, std::int64_t maxPixels);
};

// Qt's codec, in the programs that link Qt and in the plugin.
const PictureCodec& QtPictureCodec();

// The codec of this program, linked or loaded on first use: nullptr, with
// reason, when it cannot be loaded.
const PictureCodec* UsedPictureCodec(std::string& reason);

// The name the plugin's codec is found by.
inline constexpr char kPictureCodecSymbol[] = "vistamill_picture_codec";

}  // namespace vm
