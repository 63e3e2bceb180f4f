#pragma once
// The committed gallery's folder and the names of its modules, sorted: the
// tests that go over every example.

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace vm::test {

inline const std::filesystem::path kGalleryDir = std::filesystem::path(VISTAMILL_EXAMPLES_DIR) / "gallery";

inline std::vector<std::string> GalleryNames() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(kGalleryDir, ec))
    if (e.path().extension() == ".vmd") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace vm::test
