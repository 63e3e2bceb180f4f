// Music videos: vistamill-render --audio, the bars following a track and the
// track muxed into the video, read back with libavformat.

extern "C" {
#include <libavformat/avformat.h>
}

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "audio/band_levels.h"
#include "audio/music_bars.h"
#include "engine/module_files.h"
#include "support/render_process.h"
#include "support/wav_file.h"

namespace vm {
namespace {

// The tracks are written at this rate, and the AAC cases expect to read the same rate back from
// the video.
constexpr int kRate = 44100;
const std::string kPlayModule = std::string(VISTAMILL_EXAMPLES_DIR) + "/play.vmd";

// A second of music: a beat in the bass under a rising tone.
std::string WriteTrack(const test::TempDir& dir, double seconds = 1.0, const std::string& name = "track.wav") {
  std::vector<float> mono;
  // The track grows in whole beats of 0.25 s, so a length between two multiples is rounded up: 0.3
  // gives two beats, 0.5 s. Taking off 1e-9 keeps a length a hair above a multiple from adding a
  // beat. With 1.0, t takes 0, 0.25, 0.5 and 0.75, and the tone climbs through 800, 1300, 1800 and
  // 2300 Hz.
  for (double t = 0; t < seconds - 1e-9; t += 0.25) {
    std::vector<float> beat, tone;
    test::AddTone(beat, kRate, 80, 0.25, 0.7, true);
    test::AddTone(tone, kRate, 800 + 2000 * t, 0.25, 0.2, true);
    // The bass is at full strength for the first third of a beat and at a fifth for the rest, so
    // the level moves within each beat. One index walks both vectors, so beat and tone must be
    // given the same duration.
    for (std::size_t i = 0; i < beat.size(); ++i) mono.push_back(beat[i] * (i < beat.size() / 3 ? 1 : 0.2f) + tone[i]);
  }
  // Samples are interleaved left, right, with the right channel at half the level of the left.
  std::vector<float> stereo;
  for (float s : mono) stereo.insert(stereo.end(), {s, 0.5f * s});
  const std::string path = dir.File(name);
  test::WriteWav(path, kRate, 2, stereo);
  return path;
}

struct StreamInfo {
  AVMediaType type;
  AVCodecID codec;
  double seconds;  // from the first packet's start to the last one's end
};

// Measures each stream from its packets rather than from the container's stated duration. A file
// that cannot be opened gives an empty list, which the caller's check for two streams then
// reports.
std::vector<StreamInfo> StreamsOf(const std::string& path) {
  std::vector<StreamInfo> streams;
  AVFormatContext* f = nullptr;
  if (avformat_open_input(&f, path.c_str(), nullptr, nullptr) < 0) return streams;
  avformat_find_stream_info(f, nullptr);
  // Starting from the opposite extremes lets the first packet of a stream replace both values.
  // Times stay in the stream's own time base until the seconds are worked out below.
  std::vector<std::int64_t> first(f->nb_streams, INT64_MAX), end(f->nb_streams, INT64_MIN);
  AVPacket* p = av_packet_alloc();
  while (av_read_frame(f, p) >= 0) {
    // WebM keeps no length of a video frame: it lasts a frame time.
    const AVStream* s = f->streams[p->stream_index];
    std::int64_t duration = p->duration;
    // One frame time is the inverse of the frame rate, converted to the stream's time base: at 12
    // frames a second in milliseconds that is 83. Without it the video would measure one frame
    // short.
    if (duration == 0 && s->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
      duration = av_rescale_q(1, av_inv_q(s->avg_frame_rate), s->time_base);
    // Packets arrive in decoding order, which may differ from display order, so the earliest start
    // and latest end are searched for instead of taken from the first and last packet.
    first[p->stream_index] = std::min(first[p->stream_index], p->pts);
    end[p->stream_index] = std::max(end[p->stream_index], p->pts + duration);
    // av_read_frame hands over a reference with each packet, and it must be released before the
    // packet is reused.
    av_packet_unref(p);
  }
  av_packet_free(&p);
  for (unsigned i = 0; i < f->nb_streams; ++i) {
    const AVStream* s = f->streams[i];
    // The padding is counted in samples, hence the division by the sample rate: 1024 samples at
    // 44100 Hz would take off about 0.023 s.
    double seconds = static_cast<double>(end[i] - first[i]) * av_q2d(s->time_base);
    // The sound's encoder delay is skipped on playing (MP4's edit list, Opus's pre-skip).
    if (s->codecpar->codec_type == AVMEDIA_TYPE_AUDIO && s->codecpar->sample_rate > 0)
      seconds -= static_cast<double>(s->codecpar->initial_padding) / s->codecpar->sample_rate;
    streams.push_back({s->codecpar->codec_type, s->codecpar->codec_id, seconds});
  }
  avformat_close_input(&f);
  return streams;
}

struct MuxCase {
  const char* file;
  AVCodecID sound;
  const char* cycles;  // "" : the track decides
  // Frames expected in the video. It is the smaller of what the track allows and what the cycles
  // allow, at 12 frames a second and 2 cycles a frame.
  int frames;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of MuxCase.
// The cycles are printed too because file names repeat among the cases.
void PrintTo(const MuxCase& c, std::ostream* os) { *os << c.file << " " << c.cycles; }

class MusicVideo : public testing::TestWithParam<MuxCase> {};

TEST_P(MusicVideo, HoldsOneVideoAndOneSoundStreamOfOneLength) {
  const MuxCase& k = GetParam();
  test::TempDir dir;
  const std::string m = test::SaveNewModule(dir, 1, 32, 24);
  const std::string video = dir.File(k.file);
  constexpr int kFps = 12;
  const test::RenderResult r = test::RunRenderer(
      m + " --seed 1 --every 2 --fps 12 --audio " + WriteTrack(dir) + " --video " + video + " " + k.cycles, dir);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<StreamInfo> streams = StreamsOf(video);
  ASSERT_EQ(streams.size(), 2u);
  const auto videoStream =
      std::find_if(streams.begin(), streams.end(), [](auto& s) { return s.type == AVMEDIA_TYPE_VIDEO; });
  const auto soundStream =
      std::find_if(streams.begin(), streams.end(), [](auto& s) { return s.type == AVMEDIA_TYPE_AUDIO; });
  // These two stop the test, since the iterators are dereferenced right after.
  ASSERT_NE(videoStream, streams.end());
  ASSERT_NE(soundStream, streams.end());
  EXPECT_EQ(soundStream->codec, k.sound);
  // For 5 frames in WebM the last one starts at 333 ms and lasts 83, giving 0.416 s against
  // 0.41667, which is inside the tolerance.
  EXPECT_NEAR(videoStream->seconds, static_cast<double>(k.frames) / kFps, 1e-3);  // WebM counts milliseconds
  // Sound is coded in blocks that need not end where a video frame does, so the lengths may differ
  // by up to one frame time, 1/12 s.
  EXPECT_NEAR(soundStream->seconds, videoStream->seconds, 1.0 / kFps)
      << "sound " << soundStream->seconds << " s, video " << videoStream->seconds << " s";
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_NE(entry.path().extension(), ".part") << entry.path();
  // The video's sound is a track in its turn (AAC, Opus): it reads back as
  // long as the video, within the encoder's last frame.
  MonoTrack sound;
  const FileResult read = ReadMonoTrack(video, sound);
  ASSERT_TRUE(read) << read.message;
  // Opus decodes at 48000 Hz whatever rate went in, while AAC keeps the rate of the track.
  EXPECT_EQ(sound.sampleRate, k.sound == AV_CODEC_ID_OPUS ? 48000 : kRate);
  EXPECT_NEAR(sound.Seconds(), videoStream->seconds, 1.0 / kFps);
}

// The one-second track allows 12 frames. With 10 cycles the video stops after 5 frames and the
// sound must be cut to match; 1000 cycles would make 500 frames, but the track ends first.
INSTANTIATE_TEST_SUITE_P(Formats, MusicVideo,
                         testing::Values(MuxCase{"v.mp4", AV_CODEC_ID_AAC, "", 12},
                                         MuxCase{"v.webm", AV_CODEC_ID_OPUS, "", 12},
                                         MuxCase{"v.mp4", AV_CODEC_ID_AAC, "--cycles 10", 5},
                                         MuxCase{"v.webm", AV_CODEC_ID_OPUS, "--cycles 1000", 12}));

std::vector<std::vector<std::uint8_t>> FramesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path());
  // A directory is listed in no particular order. Sorting by name gives frame order only while the
  // numbers are padded to equal width, as %03d does up to 999.
  std::sort(names.begin(), names.end());
  std::vector<std::vector<std::uint8_t>> frames;
  for (const auto& n : names) frames.push_back(test::ReadBytes(n.string()));
  return frames;
}

TEST(MusicVideo, TheBarsFollowTheTrackAndTheSameTrackGivesTheSameFrames) {
  test::TempDir dir;
  const std::string track = WriteTrack(dir, 0.5);
  auto render = [&](const std::string& folder, const std::string& map) {
    std::filesystem::create_directory(dir.File(folder));
    const test::RenderResult r = test::RunRenderer(kPlayModule + " --seed 5 --fps 10 --audio " + track + " " + map +
                                                       " --frames " + dir.File(folder + "/f%03d.bmp"),
                                                   dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");  // the module's values follow its bars: no notice
    return FramesIn(dir.File(folder));
  };
  const auto first = render("a", ""), second = render("b", "");
  ASSERT_EQ(first.size(), 5u);  // 0.5 s at 10 frames a second
  EXPECT_EQ(first, second);
  // Only the map differs from the first run, so different frames show that the bars reach the
  // picture.
  EXPECT_NE(render("c", "--audio-map 1=level:invert,2=sub,3=brilliance"), first);
}

TEST(MusicVideo, EachFramesLevelsSetTheBarsBeforeItsCycles) {
  test::TempDir dir;
  const std::string m = test::SaveNewModule(dir, 1, 32, 24);
  const std::string track = WriteTrack(dir, 1.0);
  const std::string saved = dir.File("after.vmd");
  const test::RenderResult r = test::RunRenderer(m + " --fps 8 --every 3 --audio " + track +
                                                     " --audio-map 2=bass:10..90,7=high:invert --frames " +
                                                     dir.File("f%d.png") + " --save-module " + saved,
                                                 dir);
  ASSERT_EQ(r.status, 0) << r.err;
  // Nothing of a new module follows a bar: it plays, and says so once.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find(kNothingFollowsTheMusic), std::string::npos) << r.err;
  // The number in the name counts cycles, not frames, so the eighth frame is f24 and a ninth would
  // be f27.
  EXPECT_TRUE(std::filesystem::exists(dir.File("f24.png")));  // 8 frames of 3 cycles
  EXPECT_FALSE(std::filesystem::exists(dir.File("f27.png")));

  MonoTrack mono;
  ASSERT_TRUE(ReadMonoTrack(track, mono));
  // The analysis must use the same frame rate as --fps above, so that its last entry belongs to
  // the last frame rendered.
  const BandLevels levels = AnalyseTrack(mono, 8);
  ASSERT_EQ(levels.frames.size(), 8u);
  test::RecordingHost host;
  Module after(host);
  ASSERT_TRUE(OpenModuleFile(after, saved));
  AudioMap map;
  std::string error;
  ASSERT_TRUE(ParseAudioMap("2=bass:10..90,7=high:invert", map, error));
  // The module is saved after the last frame, so its bars must still stand where that frame's
  // levels put them. The map parsed here has to match the one on the command line.
  for (const auto& [bar, pos] : BarMoves(map, levels.frames.back()))
    EXPECT_EQ(InteractiveValue(after.Interactive, bar), pos);
  EXPECT_EQ(InteractiveValue(after.Interactive, 1), kInteractiveStartPosition);  // no bar of the map
}

TEST(MusicVideo, TheModulesMapFileIsUsedUnlessTheCommandLineGivesOne) {
  test::TempDir dir;
  const std::string m = test::SaveNewModule(dir, 1, 32, 24);
  const std::string track = WriteTrack(dir, 0.5);
  AudioMap own;
  std::string error;
  ASSERT_TRUE(ParseAudioMap("12=level", own, error));
  ASSERT_TRUE(WriteAudioMapFile(AudioMapPathOf(m), own));
  // Renders, reopens the saved module and returns the positions of bar 12 and bar 1, in that
  // order. Each call overwrites the same saved file.
  auto barsAfter = [&](const std::string& extra) {
    const std::string saved = dir.File("after.vmd");
    const test::RenderResult r = test::RunRenderer(
        m + " --fps 4 --audio " + track + " --frames " + dir.File("f%d.png") + " --save-module " + saved + extra, dir);
    EXPECT_EQ(r.status, 0) << r.err;
    test::RecordingHost host;
    Module after(host);
    EXPECT_TRUE(OpenModuleFile(after, saved));
    return std::pair{InteractiveValue(after.Interactive, 12), InteractiveValue(after.Interactive, 1)};
  };
  const auto [fromFile, untouched] = barsAfter("");
  EXPECT_NE(fromFile, kInteractiveStartPosition);
  EXPECT_EQ(untouched, kInteractiveStartPosition);
  // The command line's map replaces the file's rather than adding to it: bar 12, named only in the
  // file, stays at its start.
  const auto [notMapped, moved] = barsAfter(" --audio-map 1=level");
  EXPECT_EQ(notMapped, kInteractiveStartPosition);
  EXPECT_NE(moved, kInteractiveStartPosition);

  // A map file that exists but does not parse ends the run with an error naming it, instead of
  // being passed over.
  test::WriteBytes(AudioMapPathOf(m), {'x'});
  const test::RenderResult bad = test::RunRenderer(m + " --audio " + track + " --video " + dir.File("v.mp4"), dir);
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("Cannot read audio map \"" + AudioMapPathOf(m) + "\""), std::string::npos) << bad.err;
}

TEST(MusicVideo, ATrackThatCannotBeReadGivesOneLineAndNoVideo) {
  test::TempDir dir;
  const std::string m = test::SaveNewModule(dir, 1, 32, 24);
  const std::string good = WriteTrack(dir, 0.5);
  std::vector<std::uint8_t> cut = test::ReadBytes(good);
  // Twenty bytes have room for the 12-byte RIFF header and one 8-byte chunk header, so no sample
  // is left.
  cut.resize(20);
  test::WriteBytes(dir.File("cut.wav"), cut);
  test::WriteBytes(dir.File("text.ogg"), {'n', 'o', 't', ' ', 's', 'o', 'u', 'n', 'd'});
  for (const char* name : {"cut.wav", "text.ogg", "missing.flac"}) {
    const std::string video = dir.File("v.mp4");
    const test::RenderResult r = test::RunRenderer(m + " --audio " + dir.File(name) + " --video " + video, dir);
    EXPECT_EQ(r.status, 1) << name;
    // rfind with position 0 matches only at the start, so the message must begin with this text.
    EXPECT_EQ(r.err.rfind("vistamill-render: Cannot read audio track \"" + dir.File(name) + "\": ", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(std::filesystem::exists(video)) << name;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      EXPECT_NE(entry.path().extension(), ".part") << entry.path();
  }
}

TEST(MusicVideo, OptionsThatCannotMakeOneAreRefused) {
  test::TempDir dir;
  const std::string m = test::SaveNewModule(dir, 1, 32, 24);
  const std::string t = WriteTrack(dir, 0.25);
  struct Case {
    std::string args;
    const char* reason;
  };
  const Case cases[] = {
      {"--audio " + t + " --video v.gif", "a GIF has no sound"},
      {"--audio " + t + " --out o.png", "--video"},
      {"--audio-map 1=bass --video v.mp4", "give it too"},
      {"--audio " + t + " --audio-map 1=treble --video v.mp4", "unknown band"},
      {"--audio " + t + " --audio-map 1=bass,1=mid --video v.mp4", "named twice"},
      {"--audio " + t + " --replay r.vmr --video v.mp4", "--replay or --audio"},
      {"--audio " + t + " --frames f%d.png --scale 2", "--scale"},
  };
  for (const Case& c : cases) {
    const test::RenderResult r = test::RunRenderer(m + " " + c.args, dir);
    // Refused options exit with 2, whereas files that fail to read exit with 1 in the tests above.
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(r.err.rfind("vistamill-render: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.args << ": " << r.err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("v.gif")));
}

TEST(MusicVideo, ATerminalSeesTheTracksTime) {
  test::TempDir dir;
  const std::string m = test::SaveNewModule(dir, 1, 32, 24);
  const std::string track = WriteTrack(dir, 2.0);
  const std::string frames = dir.File("f%d.png");
  const test::TerminalResult r =
      test::RunRendererOnTerminal({m, "--fps", "5", "--audio", track, "--frames", frames});
  EXPECT_EQ(r.status, 0) << r.seen;
  // The clock must reach the track's full length: 2 s at 5 frames a second is 10 frames.
  EXPECT_NE(r.seen.find("track 0:02 of 0:02"), std::string::npos) << r.seen;
}

}  // namespace
}  // namespace vm
