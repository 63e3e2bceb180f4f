#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "support/save_hooks.h"
#include "support/temp_dir.h"

namespace vm {
namespace {

// Modules on threads of their own may write one file at once (the wallpaper
// always has the same name): every write succeeds, no temporary file is left
// behind, and the file is one writer's bytes, whole.
TEST(WriteFileSafely, WritesOfOneFileFromSeveralThreadsAtOnceLeaveOneWholeFile) {
  constexpr int kThreads = 8, kWrites = 10;
  constexpr std::size_t kSize = 200000;
  test::TempDir dir;
  const std::string path = dir.File("vmswall.bmp");
  std::vector<std::string> failures(kThreads);
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      const std::vector<std::uint8_t> bytes(kSize, static_cast<std::uint8_t>('A' + t));
      start.arrive_and_wait();
      for (int i = 0; i < kWrites; ++i)
        if (const FileResult r = WriteFileSafely(path, bytes); !r) failures[t] += r.message + "\n";
    });
  for (std::thread& t : threads) t.join();

  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[t], "") << "writer " << t;
  const std::vector<std::uint8_t> written = test::ReadBytes(path);
  ASSERT_EQ(written.size(), kSize);
  EXPECT_GE(written[0], 'A');
  EXPECT_LT(written[0], 'A' + kThreads);
  EXPECT_EQ(std::count(written.begin(), written.end(), written[0]), static_cast<std::ptrdiff_t>(kSize))
      << "the file mixes the bytes of several writers";
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) left.push_back(entry.path().string());
  EXPECT_EQ(left, std::vector<std::string>{path});
}


namespace fs = std::filesystem;

const std::vector<std::uint8_t> kOld = {'o', 'l', 'd'};
const std::vector<std::uint8_t> kNew = {'n', 'e', 'w', '!'};

std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Both ways a save can take: an anonymous file where the kernel has them
// (this machine's), and the named, exclusively created file.
class EachTemporaryKind : public ::testing::TestWithParam<bool> {
 protected:
  bool anonymous() const { return GetParam(); }
  test::TempDir dir;
};
INSTANTIATE_TEST_SUITE_P(WriteFileSafely, EachTemporaryKind, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Anonymous" : "Named"; });

TEST_P(EachTemporaryKind, ReplacesTheTargetAndLeavesNothingElse) {
  const test::SaveHooks hooks({}, anonymous());
  const std::string path = dir.File("a.bmp");
  test::WriteBytes(path, kOld);
  ASSERT_TRUE(WriteFileSafely(path, kNew));
  EXPECT_EQ(test::ReadBytes(path), kNew);
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"a.bmp"});
}

// The mode of a new file comes from the umask, as a plain create's would.
TEST_P(EachTemporaryKind, TheModeComesFromTheUmask) {
  const test::SaveHooks hooks({}, anonymous());
  for (const mode_t mask : {022, 077, 002}) {
    const mode_t before = ::umask(mask);
    const std::string path = dir.File("m" + std::to_string(mask));
    const FileResult r = WriteFileSafely(path, kNew);
    ::umask(before);
    ASSERT_TRUE(r) << r.message;
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << "umask " << mask;
  }
}

// A file replaced keeps its permission bits (never a set-ID bit), owner and
// group (an administrator may give any; other users skip that part).
TEST_P(EachTemporaryKind, AReplacedFileKeepsItsModeAndOwner) {
  const test::SaveHooks hooks({}, anonymous());
  const mode_t before = ::umask(022);
  const std::string path = dir.File("private.vmd");
  for (const mode_t mode : {0600, 0640, 0604, 0755, 04755}) {
    test::WriteBytes(path, kOld);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
      ASSERT_EQ(::chown(path.c_str(), 4321, 5432), 0);
    }
    const FileResult r = WriteFileSafely(path, kNew);
    ASSERT_TRUE(r) << r.message;
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode & 0777) << std::oct << mode;  // never a set-ID bit
    if (root) {
      EXPECT_EQ(std::pair(st.st_uid, st.st_gid), std::pair(uid_t{4321}, gid_t{5432}));
    }
    EXPECT_EQ(test::ReadBytes(path), kNew);
  }
  ::umask(before);
}

// A file made in pieces: nothing shows at the target until Commit; one
// abandoned leaves the previous file; a failed piece is reported by Commit.
TEST_P(EachTemporaryKind, AFileInPiecesAppearsOnlyWhenCommitted) {
  const test::SaveHooks hooks({}, anonymous());
  const std::string path = dir.File("trace.txt");
  test::WriteBytes(path, kOld);
  std::string expected;
  {
    SafeFileWriter writer;
    ASSERT_TRUE(writer.Open(path));
    for (int i = 0; i < 20000; ++i) {
      const std::string line = "Cycle: " + std::to_string(i) + "\n";
      expected += line;
      ASSERT_TRUE(writer.Write(line));
    }
    EXPECT_EQ(test::ReadBytes(path), kOld);
    ASSERT_TRUE(writer.Commit());
  }
  EXPECT_EQ(test::ReadBytes(path), std::vector<std::uint8_t>(expected.begin(), expected.end()));
  {
    SafeFileWriter writer;
    ASSERT_TRUE(writer.Open(path));
    ASSERT_TRUE(writer.Write("partial"));
  }
  EXPECT_EQ(test::ReadBytes(path), std::vector<std::uint8_t>(expected.begin(), expected.end()));
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"trace.txt"});

  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  FileResult written, committed;
  {
    SafeFileWriter writer;
    written = writer.Open(path);
    for (int i = 0; written && i < 100000; ++i) written = writer.Write("Cycle: 1\n");
    committed = writer.Commit();
  }
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(written.message, "Cannot write \"" + path + "\": File too large");
  EXPECT_EQ(committed.message, written.message);
  EXPECT_EQ(test::ReadBytes(path), std::vector<std::uint8_t>(expected.begin(), expected.end()));
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"trace.txt"});
}

// A target that is a symbolic link: the file it names is written (created
// when it does not exist yet) and the link stays a link.
TEST_P(EachTemporaryKind, ALinkedTargetWritesTheFileTheLinkNames) {
  const test::SaveHooks hooks({}, anonymous());
  fs::create_directory(dir.path() / "real");
  const std::string real = dir.File("real/picture.bmp");
  test::WriteBytes(real, kOld);
  const std::string link = dir.File("link.bmp");
  fs::create_symlink("real/picture.bmp", link);  // relative, as links often are
  ASSERT_TRUE(WriteFileSafely(link, kNew));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(test::ReadBytes(real), kNew);

  // Through a chain of links, to a file not yet there.
  const std::string chain = dir.File("chain.bmp");
  fs::create_symlink(dir.File("dangling.bmp"), chain);
  fs::create_symlink(dir.File("real/new.bmp"), dir.File("dangling.bmp"));
  ASSERT_TRUE(WriteFileSafely(chain, kNew));
  EXPECT_TRUE(fs::is_symlink(chain));
  EXPECT_TRUE(fs::is_symlink(dir.File("dangling.bmp")));
  EXPECT_EQ(test::ReadBytes(dir.File("real/new.bmp")), kNew);
  EXPECT_EQ(Names(dir.path() / "real"), (std::vector<std::string>{"new.bmp", "picture.bmp"}));
}

TEST_P(EachTemporaryKind, ADirectoryTargetIsRefusedNamingTheFileAndTheReason) {
  const test::SaveHooks hooks({}, anonymous());
  const std::string path = dir.File("folder.vmd");
  fs::create_directory(path);
  const FileResult r = WriteFileSafely(path, kNew);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.message, "Cannot write \"" + path + "\": it is a directory");
  EXPECT_TRUE(fs::is_directory(path));
  // A link to a directory is refused the same way.
  fs::create_symlink(path, dir.File("link.vmd"));
  EXPECT_EQ(WriteFileSafely(dir.File("link.vmd"), kNew).message,
            "Cannot write \"" + dir.File("link.vmd") + "\": it is a directory");
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"folder.vmd", "link.vmd"}));
}

// Made unwritable by its mode, or for root (whom modes do not stop) by the
// immutable attribute where the file system has it.
bool MakeUnwritable(const std::string& path) {
  if (::geteuid() != 0) return ::chmod(path.c_str(), 0444) == 0;
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  int flags = 0;
  const bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                  (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
  ::close(fd);
  return ok;
}

void MakeWritable(const std::string& path) {
  ::chmod(path.c_str(), 0644);
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return;
  int flags = 0;
  if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
    flags &= ~FS_IMMUTABLE_FL;
    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
  }
  ::close(fd);
}

TEST_P(EachTemporaryKind, AnUnwritableTargetIsRefusedNamingTheFileAndTheReason) {
  const test::SaveHooks hooks({}, anonymous());
  const std::string path = dir.File("locked.bmp");
  test::WriteBytes(path, kOld);
  if (!MakeUnwritable(path)) GTEST_SKIP() << "cannot make a file unwritable here";
  const FileResult r = WriteFileSafely(path, kNew);
  MakeWritable(path);
  EXPECT_FALSE(r);
  const std::string reason = ::geteuid() == 0 ? "Operation not permitted" : "Permission denied";
  EXPECT_EQ(r.message, "Cannot write \"" + path + "\": " + reason);
  EXPECT_EQ(test::ReadBytes(path), kOld);
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"locked.bmp"});
}

// A link (or anything else) planted at the one name the save can choose is
// never followed nor replaced: the file it points to is neither created nor
// written, and the target keeps its bytes.
TEST_P(EachTemporaryKind, APlantedLinkAtTheTemporaryNameIsNeverFollowed) {
  const test::SaveHooks hooks(test::kForcedTemporaryName, anonymous());
  test::TempDir outside;
  const std::string victim = outside.File("victim.bmp"), absent = outside.File("absent.bmp");
  test::WriteBytes(victim, kOld);
  const std::string path = dir.File("PIC00001.BMP");
  test::WriteBytes(path, kOld);
  const std::string planted = dir.File(test::kForcedTemporaryName);
  for (const std::string& to : {victim, absent}) {
    fs::remove(planted);
    fs::create_symlink(to, planted);
    const FileResult r = WriteFileSafely(path, kNew);
    EXPECT_FALSE(r);
    EXPECT_NE(r.message.find(path), std::string::npos) << r.message;
    EXPECT_EQ(test::ReadBytes(victim), kOld);
    EXPECT_FALSE(fs::exists(absent));
    EXPECT_TRUE(fs::is_symlink(planted));
    EXPECT_EQ(fs::read_symlink(planted), to);
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(test::ReadBytes(path), kOld);
  }
  // A plain file planted there is left as it is too.
  fs::remove(planted);
  test::WriteBytes(planted, kOld);
  EXPECT_FALSE(WriteFileSafely(path, kNew));
  EXPECT_EQ(test::ReadBytes(planted), kOld);
  EXPECT_EQ(test::ReadBytes(path), kOld);
}

// A write that fails half-way (here at the file size limit) removes its
// temporary file and keeps the previous target.
TEST_P(EachTemporaryKind, AFailedWriteRemovesItsTemporaryFile) {
  const test::SaveHooks hooks({}, anonymous());
  const std::string path = dir.File("big.bmp");
  test::WriteBytes(path, kOld);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const FileResult r = WriteFileSafely(path, std::vector<std::uint8_t>(100000, 7));
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.message, "Cannot write \"" + path + "\": File too large");
  EXPECT_EQ(test::ReadBytes(path), kOld);
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"big.bmp"});
}

// The next save to a folder removes the leftovers of killed saves: files of
// the pattern older than a minute whose process is gone. Everything else
// stays: young files, files of running processes, other names.
TEST(WriteFileSafely, TheNextSaveRemovesOldLeftoversWhoseProcessIsGone) {
  test::TempDir dir;
  const long gone = test::EndedPid();
  const std::vector<std::pair<std::string, std::time_t>> files = {
      {test::LeftoverName(gone), 120},                            // removed
      {test::LeftoverName(gone, "fedcba9876543210"), 3600},       // removed
      {test::LeftoverName(gone, "00000000000000ff"), 10},         // too young
      {test::LeftoverName(1), 3600},                              // pid 1 is running
      {test::LeftoverName(::getpid()), 3600},                     // this process
      {".vistamill-" + std::to_string(gone) + "-xyz.tmp", 3600},  // not the pattern
      {"PIC00001.BMP", 3600},
  };
  for (const auto& [name, age] : files) {
    test::WriteBytes(dir.File(name), kOld);
    ASSERT_TRUE(test::Age(dir.File(name), age));
  }
  ASSERT_TRUE(WriteFileSafely(dir.File("PIC00002.BMP"), kNew));
  std::vector<std::string> expected = {"PIC00001.BMP", "PIC00002.BMP"};
  for (std::size_t i = 2; i < 6; ++i) expected.push_back(files[i].first);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(dir.path()), expected);
}

TEST(WriteFileSafely, TemporaryNamesAreRecognisedByTheirPattern) {
  long pid = 0;
  EXPECT_TRUE(IsTemporarySaveName(".vistamill-4242-0123456789abcdef.tmp", &pid));
  EXPECT_EQ(pid, 4242);
  EXPECT_TRUE(IsTemporarySaveName(test::kForcedTemporaryName));
  for (const char* other : {".vistamill--0123456789abcdef.tmp", ".vistamill-12-0123456789abcde.tmp",
                            ".vistamill-12-0123456789ABCDEF.tmp", "vistamill-12-0123456789abcdef.tmp",
                            ".vistamill-12-0123456789abcdef.tm", ".vistamill-1x-0123456789abcdef.tmp", "a.bmp"})
    EXPECT_FALSE(IsTemporarySaveName(other)) << other;
}

}  // namespace
}  // namespace vm
