// Every kind of file the program writes keeps, when it replaces a file, the
// permission bits and owner the user gave that file, and is created with the
// umask's mode when new: modules, factories, images, numbered frames, videos,
// recordings and traces alike. A trace, written as the run goes, replaces the
// previous one only when whole.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "engine/module_files.h"
#include "engine/session.h"
#include "state/module.h"
#include "support/recording_host.h"
#include "support/render_process.h"

namespace vm {
namespace {

constexpr int kWidth = 40, kHeight = 30;

struct WriterCase {
  const char* kind;
  const char* target;  // the file the writer makes, in the test's folder
  // Writes the target; "" or what went wrong.
  std::function<std::string(const test::TempDir& dir, const std::string& module)> write;
};

void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.kind; }

std::function<std::string(const test::TempDir&, const std::string&)> Render(const std::string& args) {
  return [args](const test::TempDir& dir, const std::string& module) {
    const test::RenderResult r = test::RunRenderer(module + " --seed 3 " + args, dir);
    return r.status == 0 ? std::string() : r.err;
  };
}

const WriterCase kWriters[] = {
    {"module", "saved.vmd", Render("--cycles 1 --save-module saved.vmd")},
    {"factory", "saved.fac",
     [](const test::TempDir& dir, const std::string& module) {
       test::RecordingHost host;
       Module m(host);
       if (FileResult r = OpenModuleFile(m, module); !r) return r.message;
       const FileResult r = SaveFactoryFile(m, *m.FactoryList.front(), dir.File("saved.fac"));
       return r ? std::string() : r.message;
     }},
    {"bitmap image", "out.bmp", Render("--cycles 1 --out out.bmp")},
    {"PNG image", "out.png", Render("--cycles 1 --out out.png")},
    {"numbered frame", "f2.png", Render("--cycles 2 --frames f%d.png")},
    {"video", "v.gif", Render("--cycles 2 --video v.gif")},
    {"trace", "t.txt", Render("--cycles 1 --trace t.txt")},
    {"recording", "saved.vmr",
     [](const test::TempDir& dir, const std::string&) {
       const FileResult r = SaveSessionFile(Session{5, {}, 3}, dir.File("saved.vmr"));
       return r ? std::string() : r.message;
     }},
};

class EachWriter : public testing::TestWithParam<WriterCase> {
 protected:
  // The renderer's relative names are in the test's folder.
  EachWriter() : previousDir_(std::filesystem::current_path()) { std::filesystem::current_path(dir_.path()); }
  ~EachWriter() override { std::filesystem::current_path(previousDir_); }

  std::string Write() {
    const std::string module = test::SaveNewModule(dir_, 1, kWidth, kHeight);
    return GetParam().write(dir_, module);
  }
  std::string Target() const { return dir_.File(GetParam().target); }

  test::TempDir dir_;

 private:
  std::filesystem::path previousDir_;
};

INSTANTIATE_TEST_SUITE_P(Saves, EachWriter, testing::ValuesIn(kWriters), [](const auto& info) {
  std::string name = info.param.kind;
  for (char& c : name)
    if (c == ' ') c = '_';
  return name;
});

struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

// The umask of this process (and so of the renderers it starts) for a scope.
class Umask {
 public:
  explicit Umask(mode_t mask) : before_(::umask(mask)) {}
  ~Umask() { ::umask(before_); }

 private:
  mode_t before_;
};

// A private file stays private, and unusual bits stay as they are: under a
// umask of 022 a fresh file would be 0644.
TEST_P(EachWriter, ReplacingAFileKeepsItsPermissionBits) {
  const Umask mask(022);
  for (const mode_t mode : {0600, 0604, 0660}) {
    test::WriteBytes(Target(), {'o', 'l', 'd'});
    ASSERT_EQ(::chmod(Target().c_str(), mode), 0);
    ASSERT_EQ(Write(), "");
    EXPECT_NE(test::ReadBytes(Target()), (std::vector<std::uint8_t>{'o', 'l', 'd'})) << "not written";
    EXPECT_EQ(StatOf(Target()).st_mode & 07777, mode) << std::oct << mode;
  }
}

TEST_P(EachWriter, ANewFileGetsTheModeOfTheUmask) {
  for (const mode_t umask : {022, 027, 077}) {
    std::filesystem::remove(Target());
    const Umask mask(umask);
    ASSERT_EQ(Write(), "");
    EXPECT_EQ(StatOf(Target()).st_mode & 07777, 0666 & ~umask) << "umask " << std::oct << umask;
  }
}

// Owner and group stay where the process may set them: any for an
// administrator, otherwise a group the user belongs to.
TEST_P(EachWriter, ReplacingAFileKeepsItsOwnerWhereThatMayBeSet) {
  uid_t owner = ::geteuid();
  gid_t group = ::getegid();
  if (owner == 0) {
    owner = 4321;
    group = 5432;
  } else {
    gid_t groups[64];
    const int n = ::getgroups(64, groups);
    for (int i = 0; i < n && group == ::getegid(); ++i) group = groups[i];
    if (group == ::getegid()) GTEST_SKIP() << "this user belongs to no second group";
  }
  test::WriteBytes(Target(), {'o', 'l', 'd'});
  ASSERT_EQ(::chown(Target().c_str(), owner, group), 0);
  ASSERT_EQ(::chmod(Target().c_str(), 0664), 0);
  ASSERT_EQ(Write(), "");
  const struct stat st = StatOf(Target());
  EXPECT_EQ(st.st_uid, owner);
  EXPECT_EQ(st.st_gid, group);
  EXPECT_EQ(st.st_mode & 07777, 0664u);
}

// The shell's file size limit stands for a full disk.
TEST(Trace, ATraceThatCannotBeWrittenWholeKeepsThePreviousOneAndSaysWhy) {
  test::TempDir dir;
  test::RecordingHost host;
  Module m(host);
  m.canvas.CreateImageBuffer(0, 10, 10);
  m.Header.GeneralTrace = true;  // a line each cycle
  const std::string module = dir.File("traced.vmd");
  ASSERT_TRUE(SaveModuleFile(m, module));
  const std::string trace = dir.File("t.txt");
  test::WriteBytes(trace, {'o', 'l', 'd', '\n'});
  const test::RenderResult r = test::RunRenderer("-c 'ulimit -f 1; exec " + std::string(VISTAMILL_RENDER_EXE) + " " +
                                                     module + " --cycles 2000 --trace " + trace + "'",
                                                 dir, "sh");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "vistamill-render: Cannot write \"" + trace + "\": File too large\n");
  EXPECT_EQ(test::ReadBytes(trace), (std::vector<std::uint8_t>{'o', 'l', 'd', '\n'}));
}

}  // namespace
}  // namespace vm
