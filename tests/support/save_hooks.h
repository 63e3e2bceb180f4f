#pragma once
// Scoped use of the safe save's test hooks: a forced temporary name and
// named (not anonymous) temporary files, restored when the scope ends.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <string>

#include "platform/file_io.h"

namespace vm::test {

class SaveHooks {
 public:
  explicit SaveHooks(const std::string& forcedName = {}, bool anonymous = true) {
    ForceTemporaryNameForTest(forcedName);
    UseAnonymousTemporaryFilesForTest(anonymous);
  }
  ~SaveHooks() {
    ForceTemporaryNameForTest({});
    UseAnonymousTemporaryFilesForTest(true);
  }
  SaveHooks(const SaveHooks&) = delete;
  SaveHooks& operator=(const SaveHooks&) = delete;
};

// A name of the temporary pattern, for planting things where a save goes.
inline constexpr const char* kForcedTemporaryName = ".vistamill-1-00000000000000aa.tmp";

// Sets a file's times back by `seconds`, as a save killed that long ago
// leaves them.
inline bool Age(const std::string& path, std::time_t seconds) {
  const timespec times[2] = {{std::time(nullptr) - seconds, 0}, {std::time(nullptr) - seconds, 0}};
  return ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

// A pid no process has: a child that has ended and been waited for.
inline long EndedPid() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return pid;
}

// The name of a temporary file of process `pid`.
inline std::string LeftoverName(long pid, const char* hex = "0123456789abcdef") {
  return ".vistamill-" + std::to_string(pid) + "-" + hex + ".tmp";
}

}  // namespace vm::test
