#pragma once
// Decodes the Windows bitmap files that modules name as pictures, for the
// browser build, which has no image library: uncompressed files of 1, 4, 8
// (palette) or 24 bits per pixel, rows bottom-up or top-down. Other files are
// refused, and the factory reports that the picture cannot be read.

#include <cstdint>
#include <span>

#include "platform/host.h"

namespace vm {

bool DecodeBmp(std::span<const std::uint8_t> file, LoadedBitmap& out);

}  // namespace vm
