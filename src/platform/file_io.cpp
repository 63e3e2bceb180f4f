#include "platform/file_io.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace vm {
namespace {

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

}  // namespace

FileResult ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out) {
  out.clear();
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec))
    return FileResult::Fail("Cannot read " + Quoted(path) + ": it is a directory");
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return FileResult::Fail("Cannot open " + Quoted(path) + ": " + std::strerror(errno));
  std::uint8_t buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  const bool failed = std::ferror(f) != 0;
  const int err = errno;
  std::fclose(f);
  if (failed) return FileResult::Fail("Cannot read " + Quoted(path) + ": " + std::strerror(err));
  return {};
}

FileResult WriteFileSafely(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec))
    return FileResult::Fail("Cannot write " + Quoted(path) + ": it is a directory");
  const std::string temp = path + ".tmp-" + std::to_string(::getpid());
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return FileResult::Fail("Cannot create " + Quoted(path) + ": " + std::strerror(errno));
  const bool written = std::fwrite(data, 1, size, f) == size;
  int err = errno;
  const bool flushed = std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
  if (written && !flushed) err = errno;
  const bool closed = std::fclose(f) == 0;
  if (!written || !flushed || !closed) {
    std::remove(temp.c_str());
    return FileResult::Fail("Cannot write " + Quoted(path) + ": " + std::strerror(err));
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    err = errno;
    std::remove(temp.c_str());
    return FileResult::Fail("Cannot replace " + Quoted(path) + ": " + std::strerror(err));
  }
  return {};
}

}  // namespace vm
