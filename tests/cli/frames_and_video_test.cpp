// The renderer's numbered frames and videos, read back as files.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>

#include "support/decoded_video.h"
#include "support/render_process.h"

namespace vm {
namespace {

// Odd on both sides, so MP4 and WebM pad at scale 1.
constexpr int kWidth = 63, kHeight = 47;
// Separate runs are compared byte for byte, so they must draw the same random numbers.
constexpr const char* kSeed = " --seed 7";

// The pixels of a BMP as the canvas holds it (bottom-up rows of b, g, r, each
// padded to four bytes), scaled by whole pixels.
test::RgbFrame PixelsOfBmp(const std::vector<std::uint8_t>& bmp, int scale) {
  // Copied out with memcpy because the header fields at 10, 18 and 22 are not aligned to four
  // bytes.
  auto word = [&](int at) {
    std::int32_t v;
    std::memcpy(&v, bmp.data() + at, 4);
    return v;
  };
  const int width = word(18), height = word(22), data = word(10);
  // A row of 63 pixels has 189 bytes and is stored in (189 + 3) / 4 * 4 = 192.
  const int stride = (3 * width + 3) / 4 * 4;
  test::RgbFrame f{width * scale, height * scale, {}};
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      // The top row is stored last, hence height - 1 - y / scale. At scale 2, output rows 0 and 1
      // both read stored row 46 of 47, and columns repeat in the same way.
      const std::uint8_t* p = bmp.data() + data + (height - 1 - y / scale) * stride + 3 * (x / scale);
      f.rgb.insert(f.rgb.end(), {p[2], p[1], p[0]});
    }
  return f;
}

// Sorted because a directory is listed in no particular order; lists compared with this one must
// be sorted too.
std::vector<std::string> Names(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(RenderFrames, EachFrameIsTheRenderOfItsCycle) {
  test::TempDir dir;
  const std::string m = test::SaveNewModule(dir, 2, kWidth, kHeight);
  // A folder of their own, so that counting its entries counts frames only and not the module or
  // the captured error output.
  const auto frames = dir.path() / "frames";
  std::filesystem::create_directory(frames);
  const test::RenderResult r =
      test::RunRenderer(m + kSeed + " --cycles 7 --every 3 --frames " + (frames / "f%03d.bmp").string(), dir);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(frames), {}), 2);  // cycles 3 and 6
  // A run that stops at cycle n must give the same bytes as the frame a longer run wrote on its
  // way past n.
  for (int n : {3, 6}) {
    const std::string single = dir.File("single.bmp");
    ASSERT_EQ(test::RunRenderer(m + kSeed + " --cycles " + std::to_string(n) + " --out " + single, dir).status, 0);
    EXPECT_EQ(test::ReadBytes((frames / ("f00" + std::to_string(n) + ".bmp")).string()), test::ReadBytes(single))
        << "cycle " << n;
  }
  // Without this, a picture that never changes would pass the comparisons above.
  EXPECT_NE(test::ReadBytes((frames / "f003.bmp").string()), test::ReadBytes((frames / "f006.bmp").string()));
}

struct VideoCase {
  const char* file;
  int scale;
  double minPsnr;  // infinity: exact
};

// GoogleTest finds this by its name and parameter type and uses it to print the case.
void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.file << " at scale " << c.scale; }

class RenderVideo : public testing::TestWithParam<VideoCase> {};

TEST_P(RenderVideo, HoldsTheFramesOfTheChosenCycles) {
  const VideoCase& k = GetParam();
  test::TempDir dir;
  const std::string m = test::SaveNewModule(dir, 2, kWidth, kHeight);
  const std::string video = dir.File(k.file);
  // One run writes both the numbered frames and the video, so the BMP files are the reference for
  // the video. Eight cycles, every second one, make four frames: 2, 4, 6 and 8.
  const test::RenderResult r =
      test::RunRenderer(m + kSeed + " --cycles 8 --every 2 --frames " + dir.File("f%d.bmp") + " --video " + video +
                            " --fps 12 --scale " + std::to_string(k.scale),
                        dir);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");  // no progress bar and no FFmpeg log off a terminal
  const test::DecodedVideo decoded = test::DecodeVideo(video);
  ASSERT_EQ(decoded.frames.size(), 4u);
  // The first and the last frame are checked, pairing index 0 with cycle 2 and index 3 with cycle
  // 8.
  for (auto [frame, cycle] : {std::pair{0, 2}, std::pair{3, 8}}) {
    const test::RgbFrame expected =
        PixelsOfBmp(test::ReadBytes(dir.File("f" + std::to_string(cycle) + ".bmp")), k.scale);
    // The exact formats keep an odd side and the others round it up to even: at scale 1 a width of
    // 63 becomes 64 in MP4 and stays 63 in GIF. At scale 2 it is 126 and nothing is added.
    EXPECT_EQ(decoded.frames[frame].width, expected.width + (k.minPsnr == test::kExactPsnr ? 0 : expected.width % 2));
    EXPECT_EQ(decoded.frames[frame].height,
              expected.height + (k.minPsnr == test::kExactPsnr ? 0 : expected.height % 2));
    EXPECT_GE(test::Psnr(expected, decoded.frames[frame]), k.minPsnr) << "cycle " << cycle;
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, RenderVideo,
                         testing::Values(VideoCase{"v.mp4", 1, 25}, VideoCase{"v.mp4", 2, 35},
                                         VideoCase{"v.webm", 1, 25}, VideoCase{"v.webm", 4, 35},
                                         VideoCase{"v.gif", 1, test::kExactPsnr},
                                         VideoCase{"v.gif", 2, test::kExactPsnr}));

TEST(RenderVideo, AFailingWriteNamesTheFileAndTheReasonAndLeavesNothing) {
  test::TempDir dir;
  const std::string m = test::SaveNewModule(dir, 1, kWidth, kHeight);
  for (const std::string& out : {"--video " + dir.File("no/such/v.mp4"), "--frames " + dir.File("no/such/f%04d.png")}) {
    const test::RenderResult r = test::RunRenderer(m + " --cycles 2 " + out, dir);
    EXPECT_EQ(r.status, 1) << out;
    const std::string file = out.substr(out.find(' ') + 1);
    // A pattern is reported by the name of the first frame it makes, so f%04d.png appears as
    // f0001.png.
    const std::string named = file.find('%') == std::string::npos ? file : dir.File("no/such/f0001.png");
    EXPECT_NE(r.err.find("\"" + named + "\": No such file or directory\n"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  // A video the module could not end is removed: a module that stops at once
  // makes no frame.
  EXPECT_EQ(test::RunRenderer(m + " --cycles 0 --video " + dir.File("none.gif"), dir).status, 1);
  // The module and the error output captured from the runs are all that may remain.
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"m.vmd", "stderr.txt"}));
}

TEST(RenderVideo, ADiskThatFillsUpIsReportedAndLeavesNothing) {
  test::TempDir dir;
  const std::string m = test::SaveNewModule(dir, 2, kWidth, kHeight);
  // The shell's file size limit stands for a full disk.
  const test::RenderResult r =
      test::RunRenderer("-c 'ulimit -f 1; exec " + std::string(VISTAMILL_RENDER_EXE) + " " + m +
                            " --cycles 20 --scale 4 --video " + dir.File("full.webm") + "'",
                        dir, "sh");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "vistamill-render: Cannot write \"" + dir.File("full.webm") + "\": File too large\n");
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_TRUE(entry.path().extension() == ".vmd" || entry.path().extension() == ".txt") << entry.path();
}

// True once the process has a file other than the module open in the folder:
// the temporary file of the video it has begun (which may have no name there
// yet). The module, read at the start, is open only for a moment.
bool WritesInto(pid_t pid, const std::filesystem::path& dir, const std::string& module) {
  // The process may end or close a descriptor while it is looked at. With an error code, a folder
  // that cannot be opened gives an empty loop and a link that cannot be read is passed over,
  // instead of throwing.
  std::error_code ec;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
    const std::filesystem::path target = std::filesystem::read_symlink(fd.path(), ec);
    // Linux shows an open file that has no name as a path in its folder with " (deleted)" after
    // it, so the parent still matches.
    if (!ec && target.parent_path() == dir && target != std::filesystem::path(module)) return true;
  }
  return false;
}

// Starts a render whose run does not end by itself, and waits (with a
// generous bound) until its video has begun.
pid_t StartEndlessExport(const std::string& module, const std::string& video, const test::TempDir& dir) {
  const pid_t child = fork();
  if (child == 0) {
    execl(VISTAMILL_RENDER_EXE, VISTAMILL_RENDER_EXE, module.c_str(), "--cycles", "2000000000", "--video",
          video.c_str(), nullptr);
    // Reached only if execl fails. _exit leaves without running the exit handlers or flushing the
    // buffers copied from the test process.
    _exit(127);
  }
  bool began = false;
  // At most 2000 waits of 10 ms, about 20 seconds. A failed fork gives -1 and skips the loop.
  for (int i = 0; child > 0 && i < 2000 && !(began = WritesInto(child, dir.path(), module)); ++i) usleep(10000);
  // An ASSERT cannot be used in a function that returns a value. The child is returned even when
  // this fails, and the caller has to end it and wait for it.
  EXPECT_TRUE(began) << "the video never began";
  return child;
}

TEST(RenderVideo, CtrlCEndsTheRenderAndRemovesTheVideo) {
  test::TempDir dir;
  const std::string m = test::SaveNewModule(dir, 2, kWidth, kHeight);
  const std::string video = dir.File("long.mp4");
  const pid_t child = StartEndlessExport(m, video, dir);
  // Must come before the kill: a process id of -1 would send the signal to every process the user
  // may signal.
  ASSERT_GT(child, 0);
  kill(child, SIGINT);
  int status = 0;
  // Waits for the end of the process, so the folder is looked at only after its cleanup is over.
  waitpid(child, &status, 0);
  // The renderer has to catch the signal and exit by itself rather than die of it. 130 is 128 plus
  // SIGINT's number, 2.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 130);
  // No stderr.txt here, as the child was started directly and not through RunRenderer.
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"m.vmd"});
}

// An export killed outright leaves nothing that outlives the next export to
// its folder, and the next export writes its video.
TEST(RenderVideo, AKilledExportLeavesNothingBehindItsNextRun) {
  for (const char* name : {"v.mp4", "v.webm", "v.gif"}) {
    test::TempDir dir;
    const std::string m = test::SaveNewModule(dir, 2, kWidth, kHeight);
    const pid_t child = StartEndlessExport(m, dir.File(name), dir);
    ASSERT_GT(child, 0);
    // SIGKILL cannot be caught, so no cleanup code of the renderer gets to run.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Makes sure that the export was really cut short and had not ended by itself before the
    // signal.
    ASSERT_TRUE(WIFSIGNALED(status)) << name;
    const test::RenderResult next = test::RunRenderer(m + " --cycles 2 --video " + dir.File(name), dir);
    ASSERT_EQ(next.status, 0) << next.err;
    std::vector<std::string> expected = {"m.vmd", name, "stderr.txt"};
    // Needed because "stderr.txt" sorts before the video's name.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(dir.path()), expected) << name;
  }
}

TEST(RenderOptions, FramePatternsAndVideoSettingsAreCheckedStrictly) {
  test::TempDir dir;
  const std::string m = test::SaveNewModule(dir, 0, kWidth, kHeight);
  // Besides malformed patterns, these hold settings without the output they apply to, such as
  // "--every 2" or "--fps 30" alone, and values out of range.
  for (const char* args :
       {"--frames f%s.png", "--frames f%x.png", "--frames f%n.png", "--frames f%5d.png", "--frames f%d%d.png",
        "--frames f.png", "--frames f%d.jpg", "--frames f.png%d", "--frames f%011d.png", "--frames f%-3d.png",
        "--frames f%d.png --every 0", "--every 2", "--video v.avi", "--fps 30", "--video v.mp4 --scale 3",
        "--video v.mp4 --fps 0", "--video v.gif --fps 60"}) {
    const test::RenderResult r = test::RunRenderer(m + " " + std::string(args), dir);
    // A wrong command line ends with 2, unlike a write that fails, which ends with 1.
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.err.rfind("vistamill-render: ", 0), 0u) << args;
  }
  // "%%" is a percent sign.
  ASSERT_EQ(test::RunRenderer(m + " --cycles 1 --frames " + dir.File("100%%-%02d.png"), dir).status, 0);
  EXPECT_TRUE(std::filesystem::exists(dir.File("100%-01.png")));
}

TEST(RenderOptions, HelpGivesEachOptionOneLine) {
  test::TempDir dir;
  const std::string out = dir.File("help.txt");
  ASSERT_EQ(std::system((std::string(VISTAMILL_RENDER_EXE) + " --help >" + out).c_str()), 0);
  std::ifstream in(out);
  std::map<std::string, int> lines;
  std::vector<std::string> others;  // lines that are no option's, after the usage line
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    // The key runs from the dashes to the next space, so a line that begins "  --seed " counts for
    // "--seed".
    if (line.rfind("  --", 0) == 0)
      ++lines[line.substr(2, line.find(' ', 2) - 2)];
    else
      others.push_back(line);
  }
  // Looking up an option that help does not list yields 0, so a missing option fails here just as
  // one listed twice does.
  for (const char* option : {"--cycles", "--seed", "--out", "--trace", "--save-module", "--autosave-dir", "--random",
                             "--interactive", "--replay", "--frames", "--every", "--video", "--fps", "--scale",
                             "--thumbnail", "--help", "--version", "--audio", "--audio-map"})
    EXPECT_EQ(lines[option], 1) << option;
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(others.empty()) << others.front();
}

TEST(RenderOptions, NoOutputGivesAOneLineHint) {
  test::TempDir dir;
  const test::RenderResult r = test::RunRenderer(test::SaveNewModule(dir, 1, kWidth, kHeight), dir);
  // Having no output is no error: the run succeeds and only the hint is printed.
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find("--out"), std::string::npos) << r.err;
}

TEST(RenderProgress, ATerminalSeesTheCyclesCounted) {
  test::TempDir dir;
  const std::string m = test::SaveNewModule(dir, 1, kWidth, kHeight);
  const std::string video = dir.File("p.gif");
  const test::TerminalResult r = test::RunRendererOnTerminal({m, "--cycles", "5", "--video", video});
  EXPECT_EQ(r.status, 0) << r.seen;
  // The same counting must stay away when the error output is not a terminal, where the video test
  // expects it to be empty.
  EXPECT_NE(r.seen.find("cycle 5 of 5"), std::string::npos) << r.seen;
  EXPECT_NE(r.seen.find("cycles/s"), std::string::npos) << r.seen;
  EXPECT_NE(r.seen.find("left"), std::string::npos) << r.seen;
}

}  // namespace
}  // namespace vm
