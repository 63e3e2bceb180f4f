#include "platform/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#if !defined(__EMSCRIPTEN__)
#include <sys/random.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <random>
#include <system_error>

#include "platform/quoted_text.h"

namespace vm {
namespace {

// strerror may hand every thread the same buffer; strerror_r fills the
// caller's. The GNU form returns the text (in buf or a constant), the POSIX
// form a status; only one of the two readers is used by a given C library.
[[maybe_unused]] const char* ErrorTextOf(const char* text, const char*) { return text; }
[[maybe_unused]] const char* ErrorTextOf(int status, const char* buf) { return status == 0 ? buf : "Unknown error"; }

std::string ErrorText(int err) {
  char buf[256] = "";
  return ErrorTextOf(::strerror_r(err, buf, sizeof buf), buf);
}

constexpr std::string_view kTempPrefix = ".vistamill-";
constexpr std::string_view kTempSuffix = ".tmp";
constexpr int kHexDigits = 16;
// A leftover younger than this may belong to a save still writing.
constexpr std::time_t kLeftoverAgeSeconds = 60;
// Attempts at a fresh name when one is taken (by a planted file or link).
constexpr int kNameAttempts = 16;

struct TestHooks {
  std::mutex mu;
  std::string forcedName;
  bool anonymous = true;
};
TestHooks& Hooks() {
  static TestHooks hooks;
  return hooks;
}

std::uint64_t RandomBits() {
#if !defined(__EMSCRIPTEN__)
  std::uint64_t bits = 0;
  if (::getrandom(&bits, sizeof bits, 0) == static_cast<ssize_t>(sizeof bits)) return bits;
#endif
  std::random_device rd;
  return (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
}

std::string NewTemporaryName() {
  {
    TestHooks& h = Hooks();
    std::lock_guard lock(h.mu);
    if (!h.forcedName.empty()) return h.forcedName;
  }
  char hex[kHexDigits + 1];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(RandomBits()));
  return std::string(kTempPrefix) + std::to_string(::getpid()) + "-" + hex + std::string(kTempSuffix);
}

bool AnonymousFilesAllowed() {
  TestHooks& h = Hooks();
  std::lock_guard lock(h.mu);
  return h.anonymous;
}

// A file descriptor closed when it goes out of scope.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { Reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  void Reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // Closes now; the error of close (a write-back failure on some file
  // systems) is returned, 0 on success.
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    return fd >= 0 && ::close(fd) != 0 ? errno : 0;
  }

 private:
  int fd_;
};

// The file a save of path writes: path itself, or for a symbolic link the
// file it names, followed through further links. A link naming a file that
// does not exist yet creates that file.
bool ResolveLinks(const std::string& path, std::string& resolved, int& err) {
  std::filesystem::path p = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0) {
      if (errno != ENOENT) {
        err = errno;
        return false;
      }
      resolved = p.string();
      return true;
    }
    if (!S_ISLNK(st.st_mode)) {
      resolved = p.string();
      return true;
    }
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::read_symlink(p, ec);
    if (ec) {
      err = ec.value();
      return false;
    }
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
  err = ELOOP;
  return false;
}

std::time_t Now() { return std::time(nullptr); }

// Leftovers of killed saves in the folder: files of the temporary pattern,
// of this user, older than a minute, whose process is gone.
void RemoveLeftovers(int dirFd) {
  const int listFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) return;
  DIR* dir = ::fdopendir(listFd);
  if (!dir) {
    ::close(listFd);
    return;
  }
  const long self = ::getpid();
  const uid_t user = ::geteuid();
  const std::time_t now = Now();
  while (const dirent* e = ::readdir(dir)) {
    long pid = 0;
    if (!IsTemporarySaveName(e->d_name, &pid) || pid == self) continue;
    struct stat st;
    if (::fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != user || now - st.st_mtime < kLeftoverAgeSeconds) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;  // still running
    ::unlinkat(dirFd, e->d_name, 0);
  }
  ::closedir(dir);
}

// Writes everything, through short writes and interruptions; 0 or the error.
int WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, std::min<std::size_t>(size, std::size_t{1} << 30));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

// Gives the complete anonymous file a temporary name in the folder; false
// when it cannot (the kernel or the lack of /proc), err set when the reason
// is not one of those. A name already taken is never replaced or followed.
bool LinkAnonymous(int fd, int dirFd, std::string& name, int& err) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string candidate = NewTemporaryName();
    if (::linkat(AT_FDCWD, self.c_str(), dirFd, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
        (errno == ENOENT && ::linkat(fd, "", dirFd, candidate.c_str(), AT_EMPTY_PATH) == 0)) {
      name = candidate;
      return true;
    }
    if (errno != EEXIST) return false;
    err = EEXIST;
  }
  return false;
}

}  // namespace

bool IsTemporarySaveName(std::string_view name, long* pid) {
  if (name.size() <= kTempPrefix.size() + kTempSuffix.size() || name.substr(0, kTempPrefix.size()) != kTempPrefix ||
      name.substr(name.size() - kTempSuffix.size()) != kTempSuffix)
    return false;
  std::string_view middle = name.substr(kTempPrefix.size(), name.size() - kTempPrefix.size() - kTempSuffix.size());
  const std::size_t dash = middle.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash > 9 || middle.size() - dash - 1 != kHexDigits) return false;
  long value = 0;
  for (char c : middle.substr(0, dash)) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  for (char c : middle.substr(dash + 1))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  if (pid) *pid = value;
  return true;
}

void ForceTemporaryNameForTest(const std::string& name) {
  TestHooks& h = Hooks();
  std::lock_guard lock(h.mu);
  h.forcedName = name;
}

void UseAnonymousTemporaryFilesForTest(bool use) {
  TestHooks& h = Hooks();
  std::lock_guard lock(h.mu);
  h.anonymous = use;
}

FileResult ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out) {
  return ReadFileHead(path, static_cast<std::size_t>(-1), out);
}

FileResult ReadFileHead(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out) {
  out.clear();
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec))
    return FileResult::Fail("Cannot read " + QuotedFileName(path) + ": it is a directory");
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return FileResult::Fail("Cannot open " + QuotedFileName(path) + ": " + ErrorText(errno));
  std::uint8_t buf[65536];
  std::size_t n;
  while (out.size() < maxBytes && (n = std::fread(buf, 1, std::min(sizeof buf, maxBytes - out.size()), f)) > 0)
    out.insert(out.end(), buf, buf + n);
  const bool failed = std::ferror(f) != 0;
  const int err = errno;
  std::fclose(f);
  if (failed) return FileResult::Fail("Cannot read " + QuotedFileName(path) + ": " + ErrorText(err));
  return {};
}

// The state of one safe write: the target's folder and name, and the
// temporary file the bytes go to until Commit.
struct SafeFileWriter::State {
  std::string path;  // as given, for messages
  std::string name;  // the target's name in its folder
  Fd dir;
  Fd file;
  bool anonymous = false;  // an O_TMPFILE file, nameless until Commit
  std::string temp;        // the temporary's name in the folder, once it has one
  std::string openName;    // the name others open it by (Access::Name)
  std::vector<std::uint8_t> buffer;
  FileResult failure;
  bool committed = false;

  ~State() { Remove(); }

  void Remove() {
    if (!committed && !temp.empty() && dir) ::unlinkat(dir.get(), temp.c_str(), 0);
    temp.clear();
    file.Reset();
  }

  FileResult Failed(const char* verb, int err) {
    if (failure) failure = FileResult::Fail(std::string(verb) + " " + QuotedFileName(path) + ": " + ErrorText(err));
    return failure;
  }

  FileResult Flush() {
    if (!failure || buffer.empty()) return failure;
    const int err = WriteAll(file.get(), buffer.data(), buffer.size());
    buffer.clear();
    return err ? Failed("Cannot write", err) : failure;
  }

  // Gives the temporary file the mode, owner and group of the file it
  // replaces, so that a save keeps what the user set (a private 0600 module
  // stays private). Owner and group are kept where the process may set them.
  int KeepTargetMode() {
    struct stat target, own;
    if (::fstatat(dir.get(), name.c_str(), &target, 0) != 0 || !S_ISREG(target.st_mode)) return 0;
    if (::fstat(file.get(), &own) != 0) return errno;
    if ((own.st_uid != target.st_uid || own.st_gid != target.st_gid) &&
        ::fchown(file.get(), target.st_uid, target.st_gid) != 0 &&
        ::fchown(file.get(), static_cast<uid_t>(-1), target.st_gid) != 0) {
      // Neither: the file becomes this user's, still with the target's mode.
    }
    // The permission bits only: new bytes never inherit a set-user-ID, set-
    // group-ID or sticky bit.
    return ::fchmod(file.get(), target.st_mode & 0777) == 0 ? 0 : errno;
  }
};

SafeFileWriter::SafeFileWriter() = default;
SafeFileWriter::~SafeFileWriter() = default;

bool SafeFileWriter::IsOpen() const { return state_ && state_->file; }

const std::string& SafeFileWriter::TemporaryName() const {
  static const std::string none;
  return state_ ? state_->openName : none;
}

FileResult SafeFileWriter::Open(const std::string& path, Access access) {
  state_ = std::make_unique<State>();
  State& s = *state_;
  s.path = path;
  auto refuse = [&s](const char* why) {
    return s.failure = FileResult::Fail("Cannot write " + QuotedFileName(s.path) + ": " + why);
  };

  std::string target;
  int err = 0;
  if (!ResolveLinks(path, target, err)) return s.Failed("Cannot write", err);
  struct stat st;
  if (::stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return refuse("it is a directory");
    if (!S_ISREG(st.st_mode)) return refuse("it is not a regular file");
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return s.Failed("Cannot write", errno);
  } else if (errno != ENOENT) {
    return s.Failed("Cannot write", errno);
  }
  const std::filesystem::path targetPath = target;
  s.name = targetPath.filename().string();
  if (s.name.empty() || s.name == "." || s.name == "..") return refuse("it is a directory");
  const std::string folder = targetPath.has_parent_path() ? targetPath.parent_path().string() : ".";
  s.dir.Reset(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!s.dir) return s.Failed("Cannot write", errno);

  RemoveLeftovers(s.dir.get());

  // Anonymous first: a killed process leaves nothing of it. It gets its name
  // through /proc, and a library opens it again there; without /proc the
  // file is a named one from the start.
  if (AnonymousFilesAllowed()) {
    s.file.Reset(::openat(s.dir.get(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666));
    if (s.file) {
      const std::string self = "/proc/self/fd/" + std::to_string(s.file.get());
      if (::access(self.c_str(), access == Access::Name ? R_OK | W_OK : F_OK) != 0) s.file.Reset();
      if (access == Access::Name) s.openName = self;
    }
    s.anonymous = static_cast<bool>(s.file);
  }
  if (!s.file) {
    for (int attempt = 0; attempt < kNameAttempts && !s.file; ++attempt) {
      const std::string candidate = NewTemporaryName();
      s.file.Reset(::openat(s.dir.get(), candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
      err = s.file ? 0 : errno;
      if (s.file) s.temp = candidate;
      if (err != 0 && err != EEXIST) break;
    }
    if (!s.file) return s.Failed("Cannot create a temporary file for", err);
    s.openName = access == Access::Name ? folder + "/" + s.temp : std::string();
  }
  return {};
}

FileResult SafeFileWriter::Write(const std::uint8_t* data, std::size_t size) {
  if (!state_ || !state_->file) return FileResult::Fail("Cannot write: the file is not open");
  State& s = *state_;
  constexpr std::size_t kBufferSize = 1 << 16;
  if (!s.failure) return s.failure;
  if (s.buffer.size() + size <= kBufferSize) {
    s.buffer.insert(s.buffer.end(), data, data + size);
    return {};
  }
  if (FileResult r = s.Flush(); !r) return r;
  if (size < kBufferSize) {
    s.buffer.assign(data, data + size);
    return {};
  }
  const int err = WriteAll(s.file.get(), data, size);
  return err ? s.Failed("Cannot write", err) : FileResult{};
}

FileResult SafeFileWriter::Commit() {
  if (!state_ || !state_->file)
    return state_ ? state_->failure : FileResult::Fail("Cannot write: the file is not open");
  State& s = *state_;
  auto failed = [&s](const char* verb, int err) {
    s.Failed(verb, err);
    s.Remove();
    return s.failure;
  };
  if (!s.Flush()) return failed("Cannot write", 0);
  if (::fsync(s.file.get()) != 0) return failed("Cannot write", errno);
  if (int err = s.KeepTargetMode()) return failed("Cannot write", err);
  if (s.anonymous) {
    int linkErr = 0;
    if (!LinkAnonymous(s.file.get(), s.dir.get(), s.temp, linkErr))
      return failed("Cannot create a temporary file for", linkErr ? linkErr : errno);
  }
  if (int err = s.file.Close()) return failed("Cannot write", err);
  if (::renameat(s.dir.get(), s.temp.c_str(), s.dir.get(), s.name.c_str()) != 0) return failed("Cannot replace", errno);
  s.committed = true;
  // The rename itself on disk; folders of some file systems cannot be flushed.
  if (::fsync(s.dir.get()) != 0 && errno != EINVAL && errno != EROFS) return s.Failed("Cannot write", errno);
  return {};
}

void SafeFileWriter::Abandon() {
  if (state_) state_->Remove();
}

FileResult WriteFileSafely(const std::string& path, const std::uint8_t* data, std::size_t size) {
  SafeFileWriter writer;
  if (FileResult r = writer.Open(path); !r) return r;
  if (FileResult r = writer.Write(data, size); !r) return r;
  return writer.Commit();
}

}  // namespace vm
