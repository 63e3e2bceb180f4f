#pragma once
// The command line of vistamill-render.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vm {

struct RenderOptions {
  std::string module;
  std::int32_t cycles = 100;
  std::optional<std::uint32_t> seed;
  std::string out;
  std::string trace;
  std::string saveModule;
  std::string autosaveDir;
  std::vector<std::pair<int, std::int16_t>> interactive;  // (scroll bar 1..16, position)
};

// Parses argv; on failure returns false and sets error to a one-line message.
bool ParseRenderOptions(const std::vector<std::string>& args, RenderOptions& out, std::string& error);

extern const char* const kRenderUsage;

}  // namespace vm
