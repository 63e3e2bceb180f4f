// vistamill-render --thumbnail, run as the file manager's thumbnailer entry
// runs it: the real program on module files.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/factory_reset.h"
#include "engine/module_files.h"
#include "state/module.h"
#include "support/endless_round.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"

namespace vm {
namespace {

using Clock = std::chrono::steady_clock;

// Gives only the exit status; the error text stays in dir's stderr.txt until the next run
// overwrites it.
int RunRenderer(const std::string& args, const test::TempDir& dir) {
  const std::string cmd = std::string(VISTAMILL_RENDER_EXE) + " " + args + " 2>" + dir.File("stderr.txt");
  return WEXITSTATUS(std::system(cmd.c_str()));
}

// A module of one factory on a canvas of the given size; `change` sets the
// factory up before it is saved.
template <class Change>
std::string SaveModule(const test::TempDir& dir, const std::string& name, int width, int height, Change change) {
  test::RecordingHost host;
  Module m(host);
  m.canvas.CreateImageBuffer(0, width, height);
  m.FactoryList.push_back(MakeNewFactory());
  ResetFactory(m, *m.FactoryList.back());
  // The change is applied last before the save, so the file holds the module and factory just as
  // the caller left them.
  change(m, m.FactoryList.back()->rec().Settings);
  const std::string path = dir.File(name);
  EXPECT_TRUE(SaveModuleFile(m, path));
  return path;
}

std::string SaveOrdinaryModule(const test::TempDir& dir) {
  return SaveModule(dir, "ordinary.vmd", 320, 240, [](Module&, TFactorySettings&) {});
}

// A module whose one round takes minutes.
std::string SaveEndlessModule(const test::TempDir& dir) {
  // The lambda ignores the settings it is given and goes through the module, because
  // MakeRoundEndless takes the whole factory.
  return SaveModule(dir, "endless.vmd", 320, 240,
                    [](Module& m, TFactorySettings&) { test::MakeRoundEndless(*m.FactoryList.back()); });
}

TEST(Thumbnail, HasTheRequestedSizeKeepingTheAspect) {
  test::TempDir dir;
  const std::string module = SaveOrdinaryModule(dir);
  ASSERT_EQ(RunRenderer(module + " --thumbnail 128 --out " + dir.File("t.png"), dir), 0);
  const QImage wide(QString::fromStdString(dir.File("t.png")));
  // The longer side gets the requested size: 320 by 240 scaled by 128 / 320 = 0.4 is 128 by 96.
  EXPECT_EQ(wide.size(), QSize(128, 96));

  // Here the height is the longer side: 256 / 200 = 1.28, and 100 * 1.28 gives a width of 128.
  const std::string tall = SaveModule(dir, "tall.vmd", 100, 200, [](Module&, TFactorySettings&) {});
  ASSERT_EQ(RunRenderer(tall + " --thumbnail 256 --out " + dir.File("tall.png"), dir), 0);
  EXPECT_EQ(QImage(QString::fromStdString(dir.File("tall.png"))).size(), QSize(128, 256));
}

TEST(Thumbnail, TheSameFileGivesTheSamePicture) {
  test::TempDir dir;
  const std::string module = SaveOrdinaryModule(dir);
  ASSERT_EQ(RunRenderer(module + " --thumbnail 64 --cycles 20 --out " + dir.File("a.png"), dir), 0);
  ASSERT_EQ(RunRenderer(module + " --thumbnail 64 --cycles 20 --out " + dir.File("b.png"), dir), 0);
  // Comparing the encoded files is stricter than comparing pixels, since any difference in the PNG
  // data fails too.
  EXPECT_EQ(test::ReadBytes(dir.File("a.png")), test::ReadBytes(dir.File("b.png")));
}

TEST(Thumbnail, AModuleWhoseRoundTakesMinutesStopsInTimeAndWritesWhatItHas) {
  test::TempDir dir;
  const std::string module = SaveEndlessModule(dir);
  // The measured span covers the whole child process, including its start and the writing of the
  // picture, so the upper limit has to leave room beyond the bound itself. The steady clock keeps
  // changes of the system time out of it.
  const auto started = Clock::now();
  const int status = RunRenderer(module + " --thumbnail 128 --out " + dir.File("t.png"), dir);
  const auto took = Clock::now() - started;
  EXPECT_EQ(status, 0) << test::ReadBytes(dir.File("stderr.txt")).size();
  EXPECT_LT(took, std::chrono::seconds(6));          // the bound is 2 s; this one is generous
  EXPECT_GE(took, std::chrono::milliseconds(1900));  // it did run until the bound
  // Even a round that was cut short must leave a complete picture of the full thumbnail size.
  EXPECT_EQ(QImage(QString::fromStdString(dir.File("t.png"))).size(), QSize(128, 96));
}

TEST(Thumbnail, WritesNothingButThePicture) {
  // The module saves an image every cycle; a thumbnail run must not.
  test::TempDir dir;
  const std::string module = SaveModule(dir, "saving.vmd", 40, 30, [](Module& m, TFactorySettings&) {
    m.Header.AutoSaveRate = 1;
    m.Header.AutoSaveName.set("tnx");
  });
  ASSERT_EQ(RunRenderer(module + " --thumbnail 32 --cycles 3 --out " + dir.File("t.png"), dir), 0);
  const std::filesystem::path programDir = std::filesystem::path(VISTAMILL_RENDER_EXE).parent_path();
  // Searches the program's folder and the module's own folder. rfind with position 0 can match
  // only at the start of the name, so it returns 0 for a name beginning with "tnx" and npos for
  // the others.
  for (const std::filesystem::path& folder : {programDir, dir.path()})
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      EXPECT_NE(entry.path().filename().string().rfind("tnx", 0), 0u) << entry.path();
}

TEST(Thumbnail, BadArgumentsExitWith2) {
  test::TempDir dir;
  const std::string module = SaveOrdinaryModule(dir);
  // In turn: no output file, a size of zero, a size that is no number, an output that is not a
  // PNG, and a trace asked for together with a thumbnail.
  for (const std::string& args :
       {module + " --thumbnail 128", module + " --thumbnail 0 --out t.png", module + " --thumbnail x --out t.png",
        module + " --thumbnail 128 --out t.bmp", module + " --thumbnail 128 --out t.png --trace t.txt"})
    EXPECT_EQ(RunRenderer(args, dir), 2) << args;
}

// A run of the thumbnailer with the most memory it held at once.
struct Measured {
  int status;
  long peakKilobytes;
  std::string err;
};

Measured RunMeasured(const std::vector<std::string>& args, const test::TempDir& dir) {
  const std::string errPath = dir.File("stderr.txt");
  std::vector<std::string> all = {VISTAMILL_RENDER_EXE};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const int fd = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, 2);
    // In the sanitizer build: no leak check at exit, whose tracer was seen to
    // crash on a loaded machine after a canvas of 48 MB. These runs measure
    // memory; the other renderer tests check for leaks.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string options = std::string(asan ? asan : "") + ":detect_leaks=0";
    ::setenv("ASAN_OPTIONS", options.c_str(), 1);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  const std::vector<std::uint8_t> err = test::ReadBytes(errPath);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss, std::string(err.begin(), err.end())};
}

// A file of `size` bytes that uses no disk: `head`, then a hole that reads
// as zeros.
std::string SparseFile(const test::TempDir& dir, const std::string& name, const std::vector<std::uint8_t>& head,
                       std::uint64_t size) {
  const std::string path = dir.File(name);
  test::WriteBytes(path, head);
  std::filesystem::resize_file(path, size);
  return path;
}

// Before, the whole file was read and parsed first: a gigabyte took seconds
// and some 1 to 3 GB of memory. The bounds here are many times what the
// thumbnailer needs, and far below that.
constexpr long kRefusedPeakKilobytes = 200 * 1024;
constexpr long kOpenedPeakKilobytes = 600 * 1024;

TEST(Thumbnail, AGigabyteOfZerosIsRefusedAtOnceInLittleMemory) {
  test::TempDir dir;
  const std::string zeros = SparseFile(dir, "zeros.vmd", {}, std::uint64_t{1} << 30);
  const Measured r = RunMeasured({zeros, "--thumbnail", "128", "--out", dir.File("t.png")}, dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "vistamill-render: Cannot open module \"" + zeros + "\": it is not a Vistamill module\n");
  EXPECT_LT(r.peakKilobytes, kRefusedPeakKilobytes);
  EXPECT_FALSE(std::filesystem::exists(dir.File("t.png")));
}

// A header that claims the largest canvas and factory count there are, in
// files of several sizes: past what the header allows, past what a thumbnail
// reads, and the header alone (which opens as far as it goes).
struct HostileCase {
  const char* name;
  std::uint64_t size;
  int status;
  const char* says;  // a part of the last line on stderr
  long peakKilobytes;
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HostileModule : public testing::TestWithParam<HostileCase> {};

std::vector<std::uint8_t> HostileHeader() {
  TModuleHeader header;
  std::memset(&header, 0, sizeof header);
  header.ModuleVersion = 21;
  header.SavedCanvasWidth = 32767;
  header.SavedCanvasHeight = 32767;
  header.FactoryCount = 32767;
  const auto* p = reinterpret_cast<const std::uint8_t*>(&header);
  return {p, p + sizeof header};
}

constexpr std::uint64_t kLargestModule =
    sizeof(TModuleHeader) + std::uint64_t{32767} * sizeof(TFactoryRecord) + sizeof(TModuleTrailer);

INSTANTIATE_TEST_SUITE_P(
    Thumbnail, HostileModule,
    testing::Values(HostileCase{"PastItsHeader", std::uint64_t{1} << 30, 1,
                                "bytes it is larger than a module of its header can be (871079214 bytes)\n",
                                kRefusedPeakKilobytes},
                    HostileCase{"PastTheThumbnailBound", kLargestModule, 1,
                                "bytes it is larger than the 16777216 bytes read here\n", kRefusedPeakKilobytes},
                    HostileCase{"HeaderAlone", sizeof(TModuleHeader), 0, "It was opened as far as it goes.\n",
                                kOpenedPeakKilobytes}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(HostileModule, IsRefusedOrOpenedInBoundedMemory) {
  const HostileCase& c = GetParam();
  test::TempDir dir;
  const std::string module = SparseFile(dir, "hostile.vmd", HostileHeader(), c.size);
  const Measured r = RunMeasured({module, "--thumbnail", "128", "--cycles", "3", "--out", dir.File("t.png")}, dir);
  EXPECT_EQ(r.status, c.status) << r.err;
  EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  EXPECT_LT(r.peakKilobytes, c.peakKilobytes);
  EXPECT_EQ(std::filesystem::exists(dir.File("t.png")), c.status == 0);
}

// A picture of more pixels than a thumbnail holds is refused from the size
// its header states, before it is decoded: the factory stops with a message
// that says why, and the thumbnail is written.
TEST(Thumbnail, APictureLargerThanTheBoundIsRefusedBeforeItIsDecoded) {
  test::TempDir dir;
  constexpr std::int32_t kWidth = 5000, kHeight = 4000;  // 20 million pixels, under Qt's own bound
  std::vector<std::uint8_t> bmp(54, 0);
  auto put32 = [&](int at, std::uint32_t v) { std::memcpy(bmp.data() + at, &v, 4); };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(2, 54 + kWidth * kHeight * 3);
  put32(10, 54);
  put32(14, 40);
  put32(18, kWidth);
  put32(22, kHeight);
  bmp[26] = 1;   // planes
  bmp[28] = 24;  // bits a pixel
  const std::string picture = SparseFile(dir, "huge.bmp", bmp, 54 + std::uint64_t{kWidth} * kHeight * 3);
  const std::string module = SaveModule(dir, "picture.vmd", 64, 48, [&](Module&, TFactorySettings& s) {
    s.DrawMode = 29;  // "Bitmap"
    s.DrawStrength6.set(picture);
    s.NameEdit.set("Pic");
  });
  const Measured r = RunMeasured({module, "--thumbnail", "64", "--cycles", "2", "--out", dir.File("t.png")}, dir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "vistamill: Invalid image file exception in factory (Pic). Factory will be disabled.\nvistamill-render: " +
                       picture + ": it has 5000 x 4000 pixels, more than the 16777216 a picture may have\n");
  EXPECT_LT(r.peakKilobytes, kOpenedPeakKilobytes);
  EXPECT_TRUE(std::filesystem::exists(dir.File("t.png")));
}

}  // namespace
}  // namespace vm
