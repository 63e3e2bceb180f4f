/*
 * Opens a module file's bytes into a live module, reading its name, running state and picture
 * first because the opening works on that same module.
 */
#include "app/undo/module_restore.h"

#include <string>
#include <vector>

#include "engine/module_files.h"
#include "state/module.h"

namespace vm {

bool RestoreModule(Module& m, std::span<const std::uint8_t> bytes) {
  const std::string name = m.ModuleFileName;
  const bool running = m.Running == 1;
  const std::vector<std::uint8_t> picture = m.canvas.Block(0);
  const int width = m.canvas.CanvasWidth, height = m.canvas.CanvasHeight;
  OpenModuleBytes(m, name, bytes);
  if (m.canvas.CanvasWidth == width && m.canvas.CanvasHeight == height && picture.size() == m.canvas.Block(0).size())
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        // Three bytes a pixel: x = 5 starts 15 bytes into its row.
        const std::uint8_t* p = picture.data() + m.canvas.RowOffset(y) + 3 * x;
        m.canvas.WritePixel(0, x, y, p[2], p[1], p[0]);
      }
  return running;
}

}  // namespace vm
