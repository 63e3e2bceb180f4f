// The encoder's files read back with FFmpeg's decoders.

#include "video/video_encoder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "canvas/canvas.h"
#include "support/decoded_video.h"
#include "support/save_hooks.h"
#include "support/temp_dir.h"

namespace vm {
namespace {

// Odd on both sides, so MP4 and WebM must pad at scale 1.
constexpr int kWidth = 13, kHeight = 7;

// Pixel art of a few colours with a block that moves from frame to frame;
// with `rich` every pixel has a colour of its own as well. The block's edges
// lie on even rows and columns: at scale 1 a colour edge inside a pair of
// pixels loses its colour to 4:2:0 (some 20 dB), which says nothing of the
// encoder; the renderer's tests measure a real module's frames.
void Paint(Canvas& c, int frame, bool rich) {
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool block = x >= 2 * frame && x < 2 * frame + 4 && y >= 2 && y < 6;
      const std::uint8_t r = block ? 250 : static_cast<std::uint8_t>(rich ? 40 + 9 * x + frame : 20);
      const std::uint8_t g = block ? 200 : static_cast<std::uint8_t>(rich ? 30 + 20 * y : 90);
      const std::uint8_t b = block ? 30 : static_cast<std::uint8_t>(rich ? 3 * x * y : 160);
      c.WritePixel(0, x, y, r, g, b);
    }
}

test::RgbFrame Scaled(const Canvas& c, int scale) {
  test::RgbFrame f{kWidth * scale, kHeight * scale, {}};
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      const RGB p = c.ReadPixel(0, x / scale, y / scale);
      f.rgb.insert(f.rgb.end(), {p.r, p.g, p.b});
    }
  return f;
}

struct Case {
  const char* name;
  int scale;
  std::string codec;
  int width, height;  // of the decoded frames
  double minPsnr;     // infinity: exact
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class EncodedVideo : public testing::TestWithParam<Case> {};

TEST_P(EncodedVideo, HoldsEveryFrameAtItsSizeWithinTheCodecsLoss) {
  const Case& k = GetParam();
  test::TempDir dir;
  const std::string path = dir.File(k.name);
  Canvas canvas;
  canvas.CreateImageBuffer(0, kWidth, kHeight);
  VideoEncoder video;
  ASSERT_TRUE(video.Open(path, kWidth, kHeight, {30, k.scale}));
  constexpr int kFrames = 5;
  std::vector<test::RgbFrame> written;
  for (int i = 0; i < kFrames; ++i) {
    Paint(canvas, i, false);
    written.push_back(Scaled(canvas, k.scale));
    ASSERT_TRUE(video.AddFrame(canvas));
  }
  const FileResult r = video.Finish();
  ASSERT_TRUE(r) << r.message;
  // Only the video is left in the folder: the temporary file became it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

  const test::DecodedVideo decoded = test::DecodeVideo(path);
  EXPECT_EQ(decoded.codec, k.codec);
  ASSERT_EQ(decoded.frames.size(), std::size_t{kFrames});
  for (int i : {0, kFrames - 1}) {
    EXPECT_EQ(decoded.frames[i].width, k.width);
    EXPECT_EQ(decoded.frames[i].height, k.height);
    EXPECT_GE(test::Psnr(written[i], decoded.frames[i]), k.minPsnr) << "frame " << i;
  }
}

constexpr double kExact = test::kExactPsnr;

INSTANTIATE_TEST_SUITE_P(Formats, EncodedVideo,
                         testing::Values(Case{"s1.mp4", 1, "h264", kWidth + 1, kHeight + 1, 25},
                                         Case{"s2.mp4", 2, "h264", 2 * kWidth, 2 * kHeight, 35},
                                         Case{"s4.MP4", 4, "h264", 4 * kWidth, 4 * kHeight, 35},
                                         Case{"s1.webm", 1, "vp9", kWidth + 1, kHeight + 1, 25},
                                         Case{"s2.webm", 2, "vp9", 2 * kWidth, 2 * kHeight, 35},
                                         Case{"s1.gif", 1, "gif", kWidth, kHeight, kExact},
                                         Case{"s4.gif", 4, "gif", 4 * kWidth, 4 * kHeight, kExact}),
                         [](const testing::TestParamInfo<Case>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == '.') c = '_';
                           return name;
                         });

TEST(VideoEncoder, AGifOfMoreThan256ColoursIsReducedNotRefused) {
  test::TempDir dir;
  Canvas canvas;
  canvas.CreateImageBuffer(0, kWidth, kHeight);
  VideoEncoder video;
  ASSERT_TRUE(video.Open(dir.File("rich.gif"), kWidth, kHeight, {10, 2}));
  for (int i = 0; i < 2; ++i) {
    Paint(canvas, i, true);
    ASSERT_TRUE(video.AddFrame(canvas));
  }
  ASSERT_TRUE(video.Finish());
  const test::DecodedVideo decoded = test::DecodeVideo(dir.File("rich.gif"));
  ASSERT_EQ(decoded.frames.size(), 2u);
  EXPECT_GE(test::Psnr(Scaled(canvas, 2), decoded.frames[1]), 20);
}

// The encoder's thread gives the file the bytes of encoding each frame as it
// is added (a WebM file the same pictures): every format, with and without sound, frames of many colours and
// more frames than the queue holds.
TEST(VideoEncoder, TheEncodersThreadWritesTheBytesOfEncodingOnTheCallersThread) {
  struct Case {
    const char* name;
    int scale;
    int soundRate;  // 0: silent
  };
  const Case cases[] = {{"v.mp4", 2, 0}, {"s.mp4", 1, 44100}, {"v.webm", 1, 0}, {"s.webm", 2, 48000}, {"v.gif", 4, 0}};
  constexpr int kFrames = 12, kFps = 30, kChannels = 2;
  for (const Case& c : cases) {
    test::TempDir dir;
    std::vector<std::uint8_t> bytes[2];
    for (int queued : {0, 3}) {
      Canvas canvas;
      canvas.CreateImageBuffer(0, kWidth, kHeight);
      VideoSettings settings{kFps, c.scale, c.soundRate, c.soundRate ? kChannels : 0};
      settings.queuedFrames = queued;
      const std::string path = dir.File(std::to_string(queued) + c.name);
      VideoEncoder video;
      ASSERT_TRUE(video.Open(path, kWidth, kHeight, settings)) << c.name;
      const int samplesPerFrame = c.soundRate / kFps;
      std::vector<float> sound(static_cast<std::size_t>(samplesPerFrame) * kChannels);
      for (int i = 0; i < kFrames; ++i) {
        Paint(canvas, i % 5, i % 2 == 1);
        ASSERT_TRUE(video.AddFrame(canvas)) << c.name;
        if (c.soundRate) {
          for (std::size_t k = 0; k < sound.size(); ++k)
            sound[k] = static_cast<float>((k * 7 + i * 13) % 64) / 64 - 0.5f;
          ASSERT_TRUE(video.AddSound(sound.data(), samplesPerFrame)) << c.name;
        }
      }
      EXPECT_EQ(video.FramesAdded(), kFrames);
      const FileResult r = video.Finish();
      ASSERT_TRUE(r) << r.message;
      ASSERT_TRUE(ReadWholeFile(path, bytes[queued ? 1 : 0]));
    }
    EXPECT_FALSE(bytes[0].empty());
    if (std::string(c.name).ends_with(".webm")) {
      // WebM files differ by the random identifiers of their segments and
      // tracks; their pictures must not.
      const test::DecodedVideo decoded[2] = {test::DecodeVideo(dir.File(std::string("0") + c.name)),
                                             test::DecodeVideo(dir.File(std::string("3") + c.name))};
      ASSERT_EQ(decoded[0].frames.size(), std::size_t{kFrames}) << c.name;
      ASSERT_EQ(decoded[1].frames.size(), std::size_t{kFrames}) << c.name;
      for (int i = 0; i < kFrames; ++i)
        EXPECT_TRUE(decoded[0].frames[i].rgb == decoded[1].frames[i].rgb) << c.name << " frame " << i;
    } else {
      EXPECT_TRUE(bytes[0] == bytes[1]) << c.name;
    }
  }
}

// Both kinds of temporary file the muxer can write: anonymous where the
// kernel has them, and named in the target's folder.
class EachTemporaryKind : public testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(VideoEncoder, EachTemporaryKind, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Anonymous" : "Named"; });

// An export dropped half-way, or told to stop during its last frames, leaves
// nothing and keeps the file it would have replaced.
TEST_P(EachTemporaryKind, AnUnfinishedOrAbandonedVideoLeavesNoFile) {
  const test::SaveHooks hooks({}, GetParam());
  test::TempDir dir;
  Canvas canvas;
  canvas.CreateImageBuffer(0, kWidth, kHeight);
  {
    VideoEncoder video;
    ASSERT_TRUE(video.Open(dir.File("cancelled.mp4"), kWidth, kHeight, {30, 1}));
    ASSERT_TRUE(video.AddFrame(canvas));
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

  const std::string kept = dir.File("kept.mp4");
  test::WriteBytes(kept, {'o', 'l', 'd'});
  VideoEncoder video;
  ASSERT_TRUE(video.Open(kept, kWidth, kHeight, {30, 1}));
  ASSERT_TRUE(video.AddFrame(canvas));
  const FileResult r = video.Finish([] { return true; });
  EXPECT_EQ(r.message, "Cannot write \"" + kept + "\": the export was interrupted");
  EXPECT_EQ(test::ReadBytes(kept), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// The temporary file of an export killed on the way is removed by a later
// export to the same folder, as the leftovers of killed saves are.
TEST(VideoEncoder, AnExportRemovesTheTemporaryFilesOfKilledOnes) {
  const test::SaveHooks hooks({}, false);
  test::TempDir dir;
  const std::string leftover = dir.File(test::LeftoverName(test::EndedPid()));
  test::WriteBytes(leftover, std::vector<std::uint8_t>(5000, 1));
  ASSERT_TRUE(test::Age(leftover, 120));
  Canvas canvas;
  canvas.CreateImageBuffer(0, kWidth, kHeight);
  VideoEncoder video;
  ASSERT_TRUE(video.Open(dir.File("next.gif"), kWidth, kHeight, {30, 1}));
  ASSERT_TRUE(video.AddFrame(canvas));
  ASSERT_TRUE(video.Finish());
  EXPECT_FALSE(std::filesystem::exists(leftover));
  EXPECT_TRUE(std::filesystem::exists(dir.File("next.gif")));
}

// A full disk, as a file size limit shows it: the write fails with the
// reason instead of ending the process, and nothing is left behind.
TEST(VideoEncoder, AWriteThatRunsOutOfRoomIsReportedAndLeavesNoFile) {
  test::TempDir dir;
  Canvas canvas;
  canvas.CreateImageBuffer(0, kWidth, kHeight);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  small.rlim_cur = 2048;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  FileResult r;
  {
    VideoEncoder video;
    r = video.Open(dir.File("full.gif"), kWidth, kHeight, {30, 4});
    for (int i = 0; r && i < 40; ++i) {
      Paint(canvas, i % 5, true);
      r = video.AddFrame(canvas);
    }
    if (r) r = video.Finish();
  }
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(r.message, "Cannot write \"" + dir.File("full.gif") + "\": File too large");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(VideoEncoder, FailuresNameTheFileAndTheReason) {
  test::TempDir dir;
  Canvas canvas;
  canvas.CreateImageBuffer(0, kWidth, kHeight);
  const std::string missing = dir.File("no/such/dir/v.webm");
  VideoEncoder video;
  const FileResult r = video.Open(missing, kWidth, kHeight, {30, 1});
  EXPECT_FALSE(r);
  EXPECT_EQ(r.message, "Cannot write \"" + missing + "\": No such file or directory");

  // A video with no frame is no video; nothing is left behind.
  VideoEncoder empty;
  ASSERT_TRUE(empty.Open(dir.File("empty.gif"), kWidth, kHeight, {30, 1}));
  const FileResult none = empty.Finish();
  EXPECT_EQ(none.message, "Cannot write \"" + dir.File("empty.gif") + "\": no frame was made");

  VideoEncoder resized;
  ASSERT_TRUE(resized.Open(dir.File("resized.mp4"), kWidth + 2, kHeight, {30, 1}));
  EXPECT_FALSE(resized.AddFrame(canvas));
}

}  // namespace
}  // namespace vm
