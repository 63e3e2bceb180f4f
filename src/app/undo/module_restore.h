#pragma once
// What Undo and Redo do to the module on its runner's thread: it becomes the
// module file's bytes of before or after a change, under its own name.

#include <cstdint>
#include <span>

namespace vm {

struct Module;

// Opens bytes into the module, keeping its file name and, where the canvas
// keeps its size, its picture (no part of the module). True when the module
// was running, so it runs on.
bool RestoreModule(Module& m, std::span<const std::uint8_t> bytes);

}  // namespace vm
