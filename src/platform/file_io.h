#pragma once
// Whole-file reads and safe writes. A save goes to a temporary file in the
// target's folder and is renamed over the target only when complete and on
// disk, so a failed or killed save never destroys the previous file and never
// leaves a partial one.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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
// The same for the first maxBytes bytes at most.
FileResult ReadFileHead(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out);

// Writes the bytes safely:
// - a target that is a symbolic link writes the file the link names (as
//   editors do), and the link stays;
// - a target that is a directory, not a regular file or not writable is
//   refused, the message naming the file and the reason;
// - where the kernel can, the bytes go to an anonymous file (O_TMPFILE) that
//   gets a name only once complete and flushed; otherwise to a file created
//   exclusively and never through a link (O_CREAT | O_EXCL | O_NOFOLLOW) under
//   an unguessable name of the pattern below, in the target's folder;
// - a file that replaces another keeps the other's permission bits (not a
//   set-ID or sticky bit), and its owner and group where the process may
//   give them (as an editor's save does); a new file's mode comes from the
//   umask (0666 without its bits);
// - the file is flushed to disk, renamed over the target, and the folder is
//   flushed; on any failure the temporary file is removed;
// - before writing, leftovers of the pattern in the folder (of saves killed
//   mid-way) are removed once older than a minute and their process is gone.
// Several threads may write the same target at once; the last rename wins and
// the file is always one writer's bytes, whole.
FileResult WriteFileSafely(const std::string& path, const std::uint8_t* data, std::size_t size);
inline FileResult WriteFileSafely(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  return WriteFileSafely(path, bytes.data(), bytes.size());
}

// The same safe write for a file made in pieces (a trace, a video): the
// pieces go to the temporary file, and only Commit puts it in place. A writer
// destroyed or abandoned before Commit removes its temporary file and leaves
// the target as it was.
class SafeFileWriter {
 public:
  SafeFileWriter();
  ~SafeFileWriter();
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  // How the temporary file is reached: only through Write, or also by a
  // name that a library can open (and open again) itself.
  enum class Access { Write, Name };
  // Checks the target and creates the temporary file.
  FileResult Open(const std::string& path, Access access = Access::Write);
  bool IsOpen() const;
  // With Access::Name: the name that opens the temporary file for reading
  // and writing while this writer is open.
  const std::string& TemporaryName() const;
  // Adds bytes (buffered). The first failure is kept and returned again by
  // every later Write and by Commit.
  FileResult Write(const std::uint8_t* data, std::size_t size);
  FileResult Write(std::string_view text) {
    return Write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  }
  // Flushes, gives the file the target's mode, and renames it over the target.
  FileResult Commit();
  // Removes the temporary file; the target stays as it was.
  void Abandon();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The names of temporary files: ".vistamill-<pid>-<16 hex digits>.tmp", the
// pid of the saving process. True when name is one; pid receives its pid.
bool IsTemporarySaveName(std::string_view name, long* pid = nullptr);

// Test hooks (process-wide; not for use while other threads save):
// every temporary name a save picks is `name` (empty: random names again) ...
void ForceTemporaryNameForTest(const std::string& name);
// ... and anonymous temporary files are not used (false) or used where the
// kernel supports them (true, the default).
void UseAnonymousTemporaryFilesForTest(bool use);

}  // namespace vm
