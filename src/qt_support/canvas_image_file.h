#pragma once
// Save Image by the file's name, for both front ends: a .png name gets PNG,
// any other name the canvas buffer's memory block unchanged (BMP).

#include <string>

#include "platform/file_io.h"

namespace vm {

struct Module;

FileResult SaveCanvasImage(const Module& m, const std::string& path);

}  // namespace vm
