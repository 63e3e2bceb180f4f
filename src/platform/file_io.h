#pragma once
// Whole-file reads and safe writes. A save goes to a temporary file beside the
// target and is renamed over it only when complete, so a failed save never
// destroys the previous file.

#include <cstdint>
#include <string>
#include <vector>

namespace vm {

struct FileResult {
  bool ok = true;
  std::string message;  // names the file and the problem when !ok
  explicit operator bool() const { return ok; }
  static FileResult Fail(std::string m) { return {false, std::move(m)}; }
};

// Reads the whole file. Fails (with a message naming the file) when it does not
// exist, is a directory or cannot be read.
FileResult ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out);

// The temporary file a write of path from the calling thread goes through.
std::string TemporaryFileFor(const std::string& path);

// Writes the bytes through a temporary file renamed over the target.
FileResult WriteFileSafely(const std::string& path, const std::uint8_t* data, std::size_t size);
inline FileResult WriteFileSafely(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  return WriteFileSafely(path, bytes.data(), bytes.size());
}

}  // namespace vm
