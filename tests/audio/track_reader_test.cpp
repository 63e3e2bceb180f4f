// Reading sound tracks: what decodes, and one clear line for what does not.

#include "audio/track_reader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/wav_file.h"

namespace vm {
namespace {

TEST(TrackReader, AStereoTrackIsReadAtItsRateAndMixedToTheMean) {
  test::TempDir dir;
  std::vector<float> stereo;
  // Samples are interleaved left, right. The right one is -0.25 at even frames and 0.25 at odd
  // ones, so the means are (0.5 - 0.25) / 2 = 0.125 and (0.5 + 0.25) / 2 = 0.375. Floats hold
  // these exactly, which allows the comparison without a tolerance.
  for (int i = 0; i < 4800; ++i) stereo.insert(stereo.end(), {0.5f, i % 2 ? 0.25f : -0.25f});
  const std::string path = dir.File("s.wav");
  test::WriteWav(path, 48000, 2, stereo, test::WavSamples::Float32);
  TrackReader reader;
  ASSERT_TRUE(reader.Open(path));
  EXPECT_EQ(reader.SampleRate(), 48000);
  EXPECT_EQ(reader.Channels(), 2);
  MonoTrack track;
  ASSERT_TRUE(ReadMonoTrack(path, track));
  EXPECT_EQ(track.sampleRate, 48000);
  ASSERT_EQ(track.samples.size(), 4800u);
  EXPECT_EQ(track.samples[0], 0.125f);
  EXPECT_EQ(track.samples[1], 0.375f);
  EXPECT_DOUBLE_EQ(track.Seconds(), 0.1);
}

TEST(TrackReader, WhatIsNoTrackGetsOneLineNamingTheFile) {
  test::TempDir dir;
  std::vector<float> tone;
  test::AddTone(tone, 44100, 440, 0.2, 0.5);
  test::WriteWav(dir.File("good.wav"), 44100, 1, tone);
  // The bytes of a good file, from which the cut, silent and odd cases are made, so that each
  // differs from a readable track in one way.
  const std::vector<std::uint8_t> wav = test::ReadBytes(dir.File("good.wav"));
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  const std::string text = "this is not a sound\n";
  std::vector<std::uint8_t> noData(wav.begin(), wav.begin() + 44);  // a header and no sample
  std::vector<std::uint8_t> badFormat = wav;
  badFormat[20] = 0x99;  // a format tag no decoder knows
  const Case cases[] = {
      {"empty.wav", {}, "not a sound file"},
      {"text.mp3", {text.begin(), text.end()}, "not a sound file"},
      {"cut.wav", {wav.begin(), wav.begin() + 30}, "not a sound file"},
      {"silent.wav", noData, "holds no sound"},
      {"odd.wav", badFormat, "cannot be decoded"},
  };
  for (const Case& c : cases) {
    const std::string path = dir.File(c.name);
    test::WriteBytes(path, c.bytes);
    MonoTrack track;
    const FileResult r = ReadMonoTrack(path, track);
    ASSERT_FALSE(r) << c.name;
    // A match of rfind at position 0 means that the message begins with this text.
    EXPECT_EQ(r.message.rfind("Cannot read audio track \"" + path + "\": ", 0), 0u) << r.message;
    EXPECT_NE(r.message.find(c.reason), std::string::npos) << c.name << ": " << r.message;
    EXPECT_EQ(r.message.find('\n'), std::string::npos) << r.message;
  }
  MonoTrack track;
  const FileResult missing = ReadMonoTrack(dir.File("none.wav"), track);
  EXPECT_EQ(missing.message, "Cannot read audio track \"" + dir.File("none.wav") + "\": no such file");
}

TEST(TrackReader, ANameIsAFileNeverAProtocol) {
  test::TempDir dir;
  std::vector<float> tone;
  // The working folder belongs to the whole process. The test changes it because only a bare
  // relative name begins with "http:"; with a folder in front it would not look like a protocol.
  test::AddTone(tone, 44100, 440, 0.1, 0.5);
  // A file whose name looks like a protocol is still read as the file...
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  test::WriteWav("http:x.wav", 44100, 1, tone);
  MonoTrack track;
  const FileResult read = ReadMonoTrack("http:x.wav", track);
  // Restored before the assertion, which returns from the test when it fails and would leave later
  // tests in the temporary folder.
  std::filesystem::current_path(before);
  ASSERT_TRUE(read) << read.message;
  EXPECT_EQ(track.samples.size(), tone.size());
  // This file exists and is readable, so the concat and subfile names below would find sound if
  // they were taken as protocols. Their refusal cannot come from a missing target.
  const std::string odd = dir.File("http:x.wav");
  // ... and a URL or one of FFmpeg's protocols is no file.
  for (const std::string& name :
       {std::string("http://127.0.0.1:9/x.wav"), "concat:" + odd + "|" + odd, "subfile,,start,0,end,0,,:" + odd}) {
    const FileResult r = ReadMonoTrack(name, track);
    EXPECT_FALSE(r) << name;
  }
}

}  // namespace
}  // namespace vm
