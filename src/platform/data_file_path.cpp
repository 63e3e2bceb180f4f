/*
 * Turns a file name stored in a module into a path that exists here. The name is tried as given,
 * with backslashes turned into slashes; failing that, its file part is sought in each directory in
 * order, first by exact name, then ignoring case. Unreadable directories are passed over.
 */
#include "platform/data_file_path.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace vm {
namespace {

namespace fs = std::filesystem;

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           // Taking the characters as unsigned char matters: tolower is undefined for negative
           // values other than EOF.
           return std::tolower(x) == std::tolower(y);
         });
}

bool IsRegularFile(const fs::path& p) {
  std::error_code ec;
  // With an error code, a failed lookup gives false instead of throwing.
  return fs::is_regular_file(p, ec);
}

}  // namespace

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  // Keeps the separator: "a/b.vmd" gives "a/".
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::optional<std::string> ResolveDataFile(const std::string& name, const std::vector<std::string>& searchDirs) {
  if (name.empty()) return std::nullopt;
  std::string portable = name;
  std::replace(portable.begin(), portable.end(), '\\', '/');
  if (IsRegularFile(portable)) return portable;
  const std::size_t slash = portable.find_last_of('/');
  std::string filePart = slash == std::string::npos ? portable : portable.substr(slash + 1);
  // A bare "C:NAME" drive-relative name still has a file part after the colon.
  if (filePart.size() > 2 && filePart[1] == ':') filePart = filePart.substr(2);
  if (filePart.empty()) return std::nullopt;
  for (const std::string& dir : searchDirs) {
    if (dir.empty()) continue;
    // Tried first, so an exact match wins over a differently cased neighbour.
    const fs::path exact = fs::path(dir) / filePart;
    if (IsRegularFile(exact)) return exact.string();
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      if (EqualIgnoringCase(it->path().filename().string(), filePart) && IsRegularFile(it->path()))
        return it->path().string();
    }
  }
  return std::nullopt;
}

}  // namespace vm
