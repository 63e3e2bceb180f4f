// The audio map: its text, its file beside a module, where levels put bars.

#include "audio/audio_map.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "audio/music_bars.h"
#include "support/temp_dir.h"

namespace vm {
namespace {

// One text and the bars it must yield. The follows are compared as a sequence, so they stand in
// rising bar order whatever the order in the text: " 2 = Low-Mid ... , 1=BRILLIANCE " expects bar
// 1 first.
struct ParseCase {
  const char* text;
  std::vector<BarFollow> follows;
};

TEST(AudioMap, ReadsEntriesWithRangesAndInversion) {
  // A range left out reads as 0..100, and both ends may be equal (10..10). The range and the
  // inversion come in either order, commas and line ends both separate entries, and empty entries
  // are skipped.
  const ParseCase cases[] = {
      {"1=bass", {{1, Band::Bass}}},
      {"2=mid:20..90", {{2, Band::Mid, 20, 90}}},
      {"3=high:invert", {{3, Band::High, 0, 100, true}}},
      {"16=level:0..50:invert", {{16, Band::Level, 0, 50, true}}},
      {"4=sub:invert:10..10", {{4, Band::Sub, 10, 10, true}}},
      {" 2 = Low-Mid : 5 .. 60 , 1=BRILLIANCE ", {{1, Band::Brilliance}, {2, Band::LowMid, 5, 60}}},
      {"# a comment\n1=bass # the kick\n\n2=presence,3=high-mid\r\n",
       {{1, Band::Bass}, {2, Band::Presence}, {3, Band::HighMid}}},
      {"1=bass,,2=mid,", {{1, Band::Bass}, {2, Band::Mid}}},
  };
  for (const ParseCase& c : cases) {
    // A new map for each case, so that no entry of an earlier text can make a later one pass.
    AudioMap map;
    std::string error;
    ASSERT_TRUE(ParseAudioMap(c.text, map, error)) << c.text << ": " << error;
    EXPECT_EQ(map.follows, c.follows) << c.text;
  }
}

TEST(AudioMap, RefusesWhatIsNoMapWithALineNamingTheEntry) {
  struct Case {
    const char* text;
    const char* named;  // in the message
  };
  // Bars run from 1 to 16, so 0 and 17 lie just outside. A range may not fall (90..20) nor pass
  // 100, and "01" is the same bar as "1".
  const Case cases[] = {
      {"", "names no bar"},
      {"# only a comment", "names no bar"},
      {"bass", "\"bass\""},
      {"0=bass", "\"0=bass\""},
      {"17=bass", "\"17=bass\""},
      {"-1=bass", "\"-1=bass\""},
      {"1=treble", "sub, bass"},
      {"1=", "unknown band"},
      {"1=bass:90..20", "\"1=bass:90..20\""},
      {"1=bass:0..101", "0 to 100"},
      {"1=bass:a..b", "LOW..HIGH"},
      {"1=bass:..", "LOW..HIGH"},
      {"1=bass:invert:invert", "BAR=BAND[:LOW..HIGH][:invert]"},
      {"1=bass:1..2:3..4", "BAR=BAND"},
      {"1=bass:loud", "\"1=bass:loud\""},
      {"1=bass,1=mid", "bar 1 is named twice"},
      {"1=bass\n01=mid", "bar 1 is named twice"},
      {"1=bass=mid", "unknown band"},
  };
  for (const Case& c : cases) {
    // The map starts as the default, not empty, so that a partial write shows in the last check:
    // "1=bass,1=mid" has a good first entry that must not be kept.
    AudioMap map = DefaultAudioMap();
    std::string error;
    EXPECT_FALSE(ParseAudioMap(c.text, map, error)) << c.text;
    EXPECT_NE(error.find(c.named), std::string::npos) << c.text << ": " << error;
    // The message stays on one line even for a text that itself has two, such as "1=bass\n01=mid".
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(map, DefaultAudioMap()) << "a refused text leaves the map as it was: " << c.text;
  }
}

TEST(AudioMap, TheDefaultMovesBarsOneToEightThroughTheBandsInOrder) {
  EXPECT_EQ(AudioMapLine(DefaultAudioMap()), "1=sub,2=bass,3=low-mid,4=mid,5=high-mid,6=presence,7=brilliance,8=level");
}

TEST(AudioMap, ItsLineAndItsFileReadBackAsTheSameMap) {
  AudioMap map;
  std::string error;
  ASSERT_TRUE(ParseAudioMap("9=level:25..75:invert,1=bass,2=high:0..40", map, error)) << error;
  // The line is sorted by bar and leaves out what is default: bar 1 shows no range, bar 2 no
  // inversion.
  EXPECT_EQ(AudioMapLine(map), "1=bass,2=high:0..40,9=level:25..75:invert");
  for (const std::string& text : {AudioMapLine(map), AudioMapFileText(map)}) {
    AudioMap again;
    ASSERT_TRUE(ParseAudioMap(text, again, error)) << text << ": " << error;
    EXPECT_EQ(again, map) << text;
  }
}

TEST(AudioMap, TheFileBesideAModuleIsReadWrittenOrMissed) {
  test::TempDir dir;
  const std::string path = AudioMapPathOf(dir.File("song.vmd"));
  EXPECT_EQ(path, dir.File("song.vmd.audio"));
  AudioMap map;
  // Starts as true, so the read itself must clear it. A missing file is no failure: the read
  // succeeds, reports found as false and gives the default map.
  bool found = true;
  ASSERT_TRUE(ReadAudioMapFile(path, map, found));
  EXPECT_FALSE(found);
  EXPECT_EQ(map, DefaultAudioMap());

  std::string error;
  AudioMap mine;
  ASSERT_TRUE(ParseAudioMap("3=mid:invert", mine, error));
  ASSERT_TRUE(WriteAudioMapFile(path, mine));
  ASSERT_TRUE(ReadAudioMapFile(path, map, found));
  EXPECT_TRUE(found);
  EXPECT_EQ(map, mine);

  // The entry has a good bar but no known band. The message must quote both the path and the
  // entry.
  test::WriteBytes(path, {'3', '=', 'x'});
  const FileResult bad = ReadAudioMapFile(path, map, found);
  EXPECT_FALSE(bad);
  EXPECT_NE(bad.message.find("\"" + path + "\""), std::string::npos) << bad.message;
  EXPECT_NE(bad.message.find("\"3=x\""), std::string::npos) << bad.message;

  // The file has to go first, as a folder cannot be made under a name that a file holds.
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  EXPECT_FALSE(ReadAudioMapFile(path, map, found)) << "a folder is no map";
}

TEST(AudioMap, LevelsPutBarsOverTheirRange) {
  struct Case {
    BarFollow follow;
    double level;
    std::int16_t position;
  };
  // The position is 32767 times the point in the range: 20..90 at level 1.0 gives 0.9 * 32767 =
  // 29490.3, so 29490. Inversion swaps the ends of the range, not of the whole scale: 20..90
  // inverted at level 0 is 90 percent, not 80. Levels outside 0 to 1 are held to it, and NaN
  // counts as 0.
  const Case cases[] = {
      {{1, Band::Bass}, 0.0, 0},
      {{1, Band::Bass}, 1.0, 32767},
      {{1, Band::Bass}, 0.5, 16384},  // 16383.5, half to even
      {{1, Band::Bass, 0, 100, true}, 1.0, 0},
      {{1, Band::Bass, 0, 100, true}, 0.25, 24575},  // 24575.25
      {{1, Band::Bass, 20, 90}, 0.0, 6553},          // 6553.4
      {{1, Band::Bass, 20, 90}, 1.0, 29490},         // 29490.3
      {{1, Band::Bass, 20, 90, true}, 0.0, 29490},
      {{1, Band::Bass}, 1.5, 32767},
      {{1, Band::Bass}, -0.5, 0},
      {{1, Band::Bass}, std::nan(""), 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BarPosition(c.follow, c.level), c.position) << AudioMapLine({{c.follow}}) << " at " << c.level;
}

TEST(AudioMap, AFrameMovesTheMapsBarsAndNoOthers) {
  AudioMap map;
  std::string error;
  ASSERT_TRUE(ParseAudioMap("2=bass,5=level:invert", map, error));
  FrameLevels levels{};
  levels[static_cast<int>(Band::Bass)] = 1.0;
  levels[static_cast<int>(Band::Level)] = 1.0;
  InteractiveState s;
  MoveBars(s, map, levels);
  // Bar 2 follows a full band to the top and bar 5, inverted, goes to 0. Each other bar must still
  // be where it started.
  for (int bar = 1; bar <= kInteractiveCount; ++bar)
    EXPECT_EQ(InteractiveValue(s, bar), bar == 2 ? 32767 : bar == 5 ? 0 : kInteractiveStartPosition) << bar;
  EXPECT_FALSE(ReadsAMappedBar(s, map));
  // Labels are indexed from 0 and bars from 1, so index 4 is bar 5.
  s.ValueLabel[4] = "7";  // a value read bar 5
  EXPECT_TRUE(ReadsAMappedBar(s, map));
  // Cleared first, so that bar 1's label is the only one left when the map is asked again.
  s.ValueLabel[4].clear();
  s.ValueLabel[0] = "7";  // bar 1 is no bar of the map
  EXPECT_FALSE(ReadsAMappedBar(s, map));
}

}  // namespace
}  // namespace vm
