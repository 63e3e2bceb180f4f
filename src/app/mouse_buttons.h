#pragma once
// Qt's mouse buttons as the core's marker and stroke rules name them.

#include <Qt>

#include "engine/factory_commands.h"

namespace vm {

inline MouseButton ToMouseButton(Qt::MouseButton b) {
  if (b == Qt::LeftButton) return MouseButton::Left;
  if (b == Qt::RightButton) return MouseButton::Right;
  return MouseButton::Middle;
}

}  // namespace vm
