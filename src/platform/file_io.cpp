#include "platform/file_io.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <system_error>
#include <thread>

namespace vm {
namespace {

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// strerror may hand every thread the same buffer; strerror_r fills the
// caller's. The GNU form returns the text (in buf or a constant), the POSIX
// form a status; only one of the two readers is used by a given C library.
[[maybe_unused]] const char* ErrorTextOf(const char* text, const char*) { return text; }
[[maybe_unused]] const char* ErrorTextOf(int status, const char* buf) { return status == 0 ? buf : "Unknown error"; }

std::string ErrorText(int err) {
  char buf[256] = "";
  return ErrorTextOf(::strerror_r(err, buf, sizeof buf), buf);
}

}  // namespace

// Modules running on their own threads may write the same file at once (the
// wallpaper has one name): the temporary file is the writing thread's own, so
// no write lands in another's, and the last rename leaves one whole file.
std::string TemporaryFileFor(const std::string& path) {
  return path + ".tmp-" + std::to_string(::getpid()) + "-" +
         std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
}

FileResult ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out) {
  out.clear();
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec))
    return FileResult::Fail("Cannot read " + Quoted(path) + ": it is a directory");
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return FileResult::Fail("Cannot open " + Quoted(path) + ": " + ErrorText(errno));
  std::uint8_t buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  const bool failed = std::ferror(f) != 0;
  const int err = errno;
  std::fclose(f);
  if (failed) return FileResult::Fail("Cannot read " + Quoted(path) + ": " + ErrorText(err));
  return {};
}

FileResult WriteFileSafely(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec))
    return FileResult::Fail("Cannot write " + Quoted(path) + ": it is a directory");
  const std::string temp = TemporaryFileFor(path);
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return FileResult::Fail("Cannot create " + Quoted(path) + ": " + ErrorText(errno));
  const bool written = std::fwrite(data, 1, size, f) == size;
  int err = errno;
  const bool flushed = std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
  if (written && !flushed) err = errno;
  const bool closed = std::fclose(f) == 0;
  if (!written || !flushed || !closed) {
    std::remove(temp.c_str());
    return FileResult::Fail("Cannot write " + Quoted(path) + ": " + ErrorText(err));
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    err = errno;
    std::remove(temp.c_str());
    return FileResult::Fail("Cannot replace " + Quoted(path) + ": " + ErrorText(err));
  }
  return {};
}

}  // namespace vm
