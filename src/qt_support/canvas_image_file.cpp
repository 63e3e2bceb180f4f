/*
 * Picks the format of a saved canvas picture from the path's extension, ignoring ASCII case, so
 * "a.PNG" is written as PNG just like "a.png".
 */
#include "qt_support/canvas_image_file.h"

#include <filesystem>

#include "engine/module_files.h"
#include "qt_support/picture_files.h"
#include "state/module.h"

namespace vm {

FileResult SaveCanvasImage(const Module& m, const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext == ".png" ? WriteCanvasPng(m.canvas, path) : SaveImageFile(m, path);
}

}  // namespace vm
