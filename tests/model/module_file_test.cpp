/*
 * Checks the byte layout of module and factory files and how damaged ones are read.
 * SerializeModule writes header, records and trailer in that order. ParseModule reads them back
 * over a base header and trailer, and reports what was short or odd in flags and counts next to
 * whatever it could read. IsPlainlyNotAModule works on the raw bytes and separates files of other
 * kinds from damaged modules. The tests build valid bytes with the helpers, then cut or alter
 * them.
 */
#include "model/module_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "model/factory.h"

namespace vm {
namespace {

// The canvas size is filled in because a version above the program's own is accepted only with a
// plausible one.
TModuleHeader HeaderWith(std::int16_t version, std::int16_t count) {
  TModuleHeader h{};
  h.ModuleVersion = version;
  h.FactoryCount = count;
  h.SavedCanvasWidth = 640;
  h.SavedCanvasHeight = 480;
  return h;
}

// The count in the header is written as given, not taken from recs, so a test can make the two
// disagree. The pointers refer to recs and are needed only during the call.
std::vector<std::uint8_t> ModuleBytes(const TModuleHeader& h, const std::vector<TFactoryRecord>& recs,
                                      const TModuleTrailer& t) {
  std::vector<const TFactoryRecord*> ptrs;
  for (const auto& r : recs) ptrs.push_back(&r);
  return SerializeModule(h, ptrs, t);
}

TEST(ModuleFile, LengthsAre1286PlusOneRecordPerFactory) {
  TFactoryRecord r;
  WriteNewFactoryDefaults(r);
  // 1286 is 665 bytes of header plus 621 of trailer; two factories make 1286 + 53168 = 54454.
  for (int n : {0, 1, 2})
    EXPECT_EQ(
        ModuleBytes(HeaderWith(21, static_cast<std::int16_t>(n)), std::vector<TFactoryRecord>(n, r), TModuleTrailer{})
            .size(),
        1286u + n * 26584u);
}

TEST(ModuleFile, ArbitraryBytesSurviveParseAndSerialize) {
  std::mt19937 gen(5);
  std::vector<std::uint8_t> bytes(1286 + 2 * 26584);
  // Random bytes put impossible values into nearly every field, so the comparison at the end fails
  // if reading or writing corrects one. The fixed seed repeats the same bytes in each run.
  for (auto& b : bytes) b = static_cast<std::uint8_t>(gen());
  bytes[0] = 21;  // version 21 with a count of 2
  bytes[1] = 0;
  // The factory count is at offset 616, low byte first; it must match the two records the buffer
  // has room for.
  bytes[616] = 2;
  bytes[617] = 0;
  const ParsedModule m = ParseModule(bytes, TModuleHeader{}, TModuleTrailer{});
  ASSERT_EQ(m.factories.size(), 2u);
  EXPECT_TRUE(m.headerComplete);
  EXPECT_TRUE(m.trailerComplete);
  EXPECT_EQ(ModuleBytes(m.header, m.factories, m.trailer), bytes);
}

TEST(ModuleFile, ShortFileKeepsTheBaseBytesItCouldNotRead) {
  TModuleHeader base{};
  base.AutoSaveName.set("PIC");
  TModuleHeader h = HeaderWith(21, 0);
  h.ScreenUpdateRate = 7;
  auto bytes = ModuleBytes(h, {}, TModuleTrailer{});
  // Four bytes still hold the version and ScreenUpdateRate, but not AutoSaveName, which therefore
  // comes from the base.
  bytes.resize(4);
  const ParsedModule m = ParseModule(bytes, base, TModuleTrailer{});
  EXPECT_FALSE(m.headerComplete);
  EXPECT_EQ(+m.header.ScreenUpdateRate, 7);
  EXPECT_EQ(m.header.AutoSaveName.str(), "PIC");
  EXPECT_FALSE(m.trailerComplete);
}

TEST(ModuleFile, CountedReadStopsAtTheFirstIncompleteRecord) {
  TFactoryRecord r;
  WriteNewFactoryDefaults(r);
  auto bytes = ModuleBytes(HeaderWith(21, 3), {r, r, r}, TModuleTrailer{});
  // Header, two whole records and 100 bytes of the third. The fragment is dropped and counted as
  // missing: 3 - 2 = 1.
  bytes.resize(665 + 2 * 26584 + 100);
  const ParsedModule m = ParseModule(bytes, TModuleHeader{}, TModuleTrailer{});
  EXPECT_EQ(m.factories.size(), 2u);
  EXPECT_EQ(m.missingFactories, 1);
  EXPECT_FALSE(m.trailerComplete);
}

TEST(ModuleFile, NegativeCountReadsNoFactories) {
  TFactoryRecord r;
  WriteNewFactoryDefaults(r);
  // One record does follow the header, but the count decides, so it is not read.
  auto bytes = ModuleBytes(HeaderWith(21, -4), {r}, TModuleTrailer{});
  const ParsedModule m = ParseModule(bytes, TModuleHeader{}, TModuleTrailer{});
  EXPECT_TRUE(m.factories.empty());
}

TEST(ModuleFile, Version20ReadsRecordsUntilOneIsIncomplete) {
  TFactoryRecord r;
  WriteNewFactoryDefaults(r);
  TModuleTrailer t{};
  t.InteractDesc2[0].set("ninth");
  // A version-20 file: no meaningful count, two records, then the trailer.
  auto bytes = ModuleBytes(HeaderWith(20, 0), {r, r}, t);
  // The count of 0 is ignored here. After two records only the 621 trailer bytes remain, too few
  // for a third, and that ends the reading.
  const ParsedModule m = ParseModule(bytes, TModuleHeader{}, TModuleTrailer{});
  EXPECT_EQ(m.factories.size(), 2u);
  // The trailer's bytes were swallowed by the failed third attempt and are not re-read.
  EXPECT_FALSE(m.trailerComplete);
  EXPECT_EQ(m.trailer.InteractDesc2[0].str(), "");
}

std::vector<std::uint8_t> Text(const std::string& text) { return {text.begin(), text.end()}; }

// The first bytes of files of other kinds read as versions far out of range.
TEST(ModuleFile, FilesOfOtherKindsArePlainlyNotModules) {
  const std::vector<std::uint8_t> others[] = {
      {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'},  // PNG
      Text("BM6\0\0\0"),                            // BMP
      {0xFF, 0xD8, 0xFF, 0xE0},                       // JPEG
      Text("GIF89a"),
      Text("PK\3\4"),  // zip
      Text("%PDF-1.7"),
      {0x7F, 'E', 'L', 'F'},
      Text("Hello, this is text\n"),
      Text("\r\nblank line first"),
      {0xEF, 0xBB, 0xBF, 'x'},  // UTF-8 text with a byte order mark
      {0xFF, 0xFE, 'x', 0},     // UTF-16 text
      {0, 0, 0, 0},             // version 0
      {21},                     // too short to hold a version
      {},
  };
  // The first two bytes, low byte first, are the version: CR LF reads as 0x0A0D = 2573, and FF FE
  // as -257.
  for (const auto& bytes : others) EXPECT_TRUE(IsPlainlyNotAModule(bytes)) << bytes.size() << " bytes";
}

TEST(ModuleFile, ANewerVersionNeedsAHeaderThisProgramCouldHaveWritten) {
  TFactoryRecord r;
  WriteNewFactoryDefaults(r);
  // Each of the three headers has one implausible field, so each must be refused for that reason
  // alone.
  TModuleHeader noCanvas = HeaderWith(30, 1);
  noCanvas.SavedCanvasWidth = 0;
  TModuleHeader hugeCanvas = HeaderWith(30, 1);
  hugeCanvas.SavedCanvasHeight = 20000;
  const TModuleHeader tooManyFactories = HeaderWith(30, 500);
  for (const TModuleHeader& h : {noCanvas, hugeCanvas, tooManyFactories})
    EXPECT_TRUE(IsPlainlyNotAModule(ModuleBytes(h, {r}, TModuleTrailer{})));
  // The same damage in a module of this program's own versions opens as far as it goes.
  noCanvas.ModuleVersion = 21;
  EXPECT_FALSE(IsPlainlyNotAModule(ModuleBytes(noCanvas, {r}, TModuleTrailer{})));
  // A sound header with version 30 passes, so a high version by itself is no reason to refuse.
  EXPECT_FALSE(IsPlainlyNotAModule(ModuleBytes(HeaderWith(30, 1), {r}, TModuleTrailer{})));
}

TEST(ModuleFile, EveryVersionIsAModuleHoweverShortOrDamaged) {
  TFactoryRecord r;
  WriteNewFactoryDefaults(r);
  for (int version = 1; version <= kMaxPlausibleModuleVersion; ++version) {
    auto bytes = ModuleBytes(HeaderWith(static_cast<std::int16_t>(version), 1), {r}, TModuleTrailer{});
    EXPECT_FALSE(IsPlainlyNotAModule(bytes)) << version;
    // Two bytes hold the version and nothing else. Even a newer version is then accepted, since
    // there is no canvas size or count to judge.
    bytes.resize(2);
    EXPECT_FALSE(IsPlainlyNotAModule(bytes)) << version;
  }
  std::mt19937 gen(11);
  std::vector<std::uint8_t> noise(5000);
  for (auto& b : noise) b = static_cast<std::uint8_t>(gen());
  // For version 21 the version alone decides, whatever the rest of the bytes hold.
  noise[0] = 21;
  noise[1] = 0;
  EXPECT_FALSE(IsPlainlyNotAModule(noise));
}

TEST(ModuleFile, ANegativeCountIsNoted) {
  TFactoryRecord r;
  WriteNewFactoryDefaults(r);
  EXPECT_TRUE(ParseModule(ModuleBytes(HeaderWith(21, -1), {r}, TModuleTrailer{}), {}, {}).negativeFactoryCount);
  EXPECT_FALSE(ParseModule(ModuleBytes(HeaderWith(21, 0), {}, TModuleTrailer{}), {}, {}).negativeFactoryCount);
  // Before version 21 the count means nothing.
  EXPECT_FALSE(ParseModule(ModuleBytes(HeaderWith(20, -1), {r}, TModuleTrailer{}), {}, {}).negativeFactoryCount);
}

TEST(FactoryFile, ShortFileIsNotRead) {
  TFactoryRecord r;
  WriteNewFactoryDefaults(r);
  auto bytes = SerializeFactory(r);
  ASSERT_EQ(bytes.size(), 26584u);
  TFactoryRecord out;
  EXPECT_TRUE(ParseFactory(bytes, out));
  EXPECT_EQ(std::memcmp(&out, &r, sizeof r), 0);
  // One byte short is enough to refuse the file; a single factory is not read in part, unlike a
  // module.
  bytes.pop_back();
  EXPECT_FALSE(ParseFactory(bytes, out));
}

}  // namespace
}  // namespace vm
