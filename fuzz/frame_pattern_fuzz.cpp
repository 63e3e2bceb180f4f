// Feeds arbitrary text to the parser of --frames patterns. It must never
// crash, report undefined behaviour or leak; a refused pattern comes with its
// reason. An accepted pattern is by the parser's own word a printf format
// with one integer conversion and nothing else, so (when it holds no NUL
// byte) printf must give exactly the names the pattern gives, and every name
// ends in .bmp or .png.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "cli/frame_pattern.h"

namespace {

// A broken expectation is a crash with the expectation named.
#define Require(condition) \
  ((condition) ? (void)0 : (std::fprintf(stderr, "%s:%d: expected %s\n", __FILE__, __LINE__, #condition), std::abort()))

bool EndsWithImageExtension(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext == ".bmp" || ext == ".png";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string pattern(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<vm::FramePattern> parsed = vm::FramePattern::Parse(pattern, error);
  if (!parsed) {
    Require(!error.empty());
    return 0;
  }
  const bool plainText = pattern.find('\0') == std::string::npos;
  for (const std::int32_t n : {0, 1, 42, 99999, 2147483647}) {
    const std::string name = parsed->NameOf(n);
    Require(EndsWithImageExtension(name));
    if (!plainText) continue;
    std::string printed(name.size() + 16, '\0');
    const int length = std::snprintf(printed.data(), printed.size(), pattern.c_str(), static_cast<int>(n));
    Require(length >= 0);
    printed.resize(static_cast<std::size_t>(length));
    Require(printed == name);
  }
  return 0;
}
