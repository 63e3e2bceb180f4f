/*
 * Checks the value types that read their number from data: an item of a constant list (type 31)
 * and a line of a text file (type 30). ValuePhase and ConstantListItem are first tried on their
 * own. The fixture then passes whole controls through EvaluateValueControl, where the cycle
 * becomes a phase and the phase picks the item or line. Files lie in a temporary directory, and
 * the search tests set the module's file name or program directory before they evaluate. Bad data
 * arrives as a FactoryError, told apart by its kind.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/value_controls.h"
#include "engine_fixture.h"
#include "model/errors.h"
#include "support/temp_dir.h"

namespace vm {
namespace {

using test::Control;

// Binary mode keeps CR, LF and 0x1A exactly as given. The stream is a temporary, so the file is
// complete and closed before the next statement evaluates it.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

struct ValueSources : test::EngineFixture {
  test::TempDir dir;
  std::int16_t Eval(const TValueControl& c, int cycle) { return EvaluateValueControl(module, c, cycle, factory()); }
};

TEST(ValuePhase, IsTheCyclePhaseWithZeroAsOne) {
  EXPECT_EQ(ValuePhase(0, 12345), 0);
  EXPECT_EQ(ValuePhase(4, 0), 0);
  EXPECT_EQ(ValuePhase(4, 7), 3);
  EXPECT_EQ(ValuePhase(-4, 7), 3);  // the remainder takes the sign of the cycle
}

TEST(ConstantList, ItemsCountFromOne) {
  EXPECT_EQ(ConstantListItem("7 8 9", 2), 8);
  // Indexes outside 1 .. 3 give 0 rather than an error.
  EXPECT_EQ(ConstantListItem("7 8 9", 0), 0);
  EXPECT_EQ(ConstantListItem("7 8 9", 4), 0);
  // A run of blanks is one separator and leading blanks make no empty item, so +9 is item 3.
  EXPECT_EQ(ConstantListItem("   -7    8 +9", 3), 9);
  EXPECT_EQ(ConstantListItem("   -7    8 +9", 1), -7);
  EXPECT_EQ(ConstantListItem("", 1), 0);
  EXPECT_EQ(ConstantListItem("5", -1), 0);
}

TEST(ConstantList, AnItemThatIsNoIntegerIsAConversionError) {
  // Item 1 is valid in each list, so the error must come from item 2: a letter, a fraction, a
  // doubled sign, a number beyond 32 bits.
  for (const char* list : {"1 x 3", "1 2.5", "1 --2", "1 9999999999"}) {
    try {
      ConstantListItem(list, 2);
      ADD_FAILURE() << list;
    } catch (const FactoryError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Conversion) << list;
    }
  }
  EXPECT_EQ(ConstantListItem("1 x 3", 3), 3);  // only the item taken is converted
}

// 65537 is 0x10001, so 1 remains; unlike 9999999999 it is cut, not refused.
TEST(ConstantList, KeepsTheLowSixteenBits) { EXPECT_EQ(ConstantListItem("65537", 1), 1); }

TEST_F(ValueSources, ConstantListIndexIsThePhase) {
  // Item index = cycle mod 4: index 0 gives 0, then items 1 .. 3.
  const TValueControl c = Control(31, 0, 0, 4, "7 8 9");
  std::vector<int> got;
  for (int cycle = 0; cycle < 8; ++cycle) got.push_back(Eval(c, cycle));
  EXPECT_EQ(got, (std::vector<int>{0, 7, 8, 9, 0, 7, 8, 9}));
}

TEST_F(ValueSources, FileReadsTheLineOfThePhase) {
  const std::string path = dir.File("values.txt");
  // Covers CR LF endings, leading blanks and a last line without an end.
  WriteText(path, "10\r\n  -20\r\n30");
  const TValueControl c = Control(30, 0, 0, 4, path.c_str());
  std::vector<int> got;
  for (int cycle = 0; cycle < 5; ++cycle) got.push_back(Eval(c, cycle));
  // Lines 1 .. 3, then the end of the file gives 0, then line 1 again.
  EXPECT_EQ(got, (std::vector<int>{10, -20, 30, 0, 10}));
}

TEST_F(ValueSources, FileIsOpenedAtEveryEvaluation) {
  const std::string path = dir.File("live.txt");
  WriteText(path, "1\n");
  const TValueControl c = Control(30, 0, 0, 0, path.c_str());
  EXPECT_EQ(Eval(c, 0), 1);
  // Control and cycle stay the same, so a value kept from the first call would show as 1.
  WriteText(path, "2\n");
  EXPECT_EQ(Eval(c, 0), 2);
}

TEST_F(ValueSources, FileNamedWithBackslashesIsFoundBesideTheModule) {
  WriteText(dir.File("Values.TXT"), "42\n");
  // demo.vmd is never created; only its folder matters, where the last part of the stored path is
  // matched without regard to case.
  module.ModuleFileName = dir.File("demo.vmd");
  EXPECT_EQ(Eval(Control(30, 0, 0, 0, "C:\\MODULES\\VALUES.TXT"), 0), 42);
}

TEST_F(ValueSources, FileInTheProgramDirectory) {
  WriteText(dir.File("prog.txt"), "5\n");
  module.ProgramDirectory = dir.path().string() + "/";
  EXPECT_EQ(Eval(Control(30, 0, 0, 0, "prog.txt"), 0), 5);
}

TEST_F(ValueSources, MissingFileIsAFileOpenError) {
  module.ModuleFileName = dir.File("demo.vmd");
  try {
    Eval(Control(30, 0, 0, 0, "C:\\NOWHERE\\MISSING.TXT"), 0);
    FAIL();
  } catch (const FactoryError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::FileOpen);
    EXPECT_EQ(e.KindText(), "Opening file");
  }
}

TEST_F(ValueSources, BadLineIsAConversionError) {
  const std::string path = dir.File("bad.txt");
  // Nothing may follow the digits, not even a blank, although leading blanks are accepted.
  for (const char* text : {"12a\n", "\n", "1 2\n", "12 \n"}) {
    WriteText(path, text);
    try {
      Eval(Control(30, 0, 0, 0, path.c_str()), 0);
      ADD_FAILURE() << text;
    } catch (const FactoryError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Conversion) << text;
    }
  }
}

TEST_F(ValueSources, EmptyFileGivesZero) {
  const std::string path = dir.File("empty.txt");
  WriteText(path, "");
  EXPECT_EQ(Eval(Control(30, 0, 0, 0, path.c_str()), 0), 0);
}

TEST_F(ValueSources, DosEndOfFileMarkEndsTheFile) {
  const std::string path = dir.File("dos.txt");
  WriteText(path, "3\r\n\x1a");
  const TValueControl c = Control(30, 0, 0, 2, path.c_str());
  EXPECT_EQ(Eval(c, 0), 3);
  EXPECT_EQ(Eval(c, 1), 0);
}

TEST_F(ValueSources, OnlyTheFirst255CharactersOfALineCount) {
  const std::string path = dir.File("long.txt");
  // 254 blanks and the 7 fill the 255 characters; reading on into xyz would be a conversion error.
  WriteText(path, std::string(254, ' ') + "7xyz\n");
  EXPECT_EQ(Eval(Control(30, 0, 0, 0, path.c_str()), 0), 7);
}

}  // namespace
}  // namespace vm
