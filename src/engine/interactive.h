#pragma once
// The sixteen interactive scroll bars and the eight master colours. They are
// module state (saved with the module); the tool windows only show them.

#include <array>
#include <cstdint>
#include <string>

#include "model/records.h"

namespace vm {

struct InteractiveState {
  std::array<std::int16_t, kInteractiveCount> Position{};
  std::array<std::int16_t, kInteractiveCount> SmallStep{};
  std::array<std::int16_t, kInteractiveCount> LargeStep{};
  std::array<std::string, kInteractiveCount> ValueLabel{};
  std::array<Colour, kMasterColorCount> MasterColor{};
};

}  // namespace vm
