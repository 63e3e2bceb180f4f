#include "platform/quoted_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vm {
namespace {

struct QuoteCase {
  std::string text;
  std::string quoted;
};

TEST(Quoted, EscapesWhatATerminalWouldObeyAndKeepsTheRest) {
  const QuoteCase cases[] = {
      {"plain words", "\"plain words\""},
      {"", "\"\""},
      {"a\nb\rc\td", "\"a\\nb\\rc\\td\""},
      {"\x1b]0;title\x07", "\"\\x1b]0;title\\x07\""},
      {std::string("nul\0here", 8), "\"nul\\x00here\""},
      {"del\x7f", "\"del\\x7f\""},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xa8", "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xa8\""},  // UTF-8 stays
      {"\xc2\x9b"
       "31m",
       "\"\\u009b31m\""},  // a C1 control, as UTF-8
      {"\x9b"
       "31m caf\xe9",
       "\"\\x9b31m caf\\xe9\""},                                                        // bytes that are not UTF-8
      {"\xc0\xaf \xed\xa0\x80 \xe2\x82", "\"\\xc0\\xaf \\xed\\xa0\\x80 \\xe2\\x82\""},  // overlong, surrogate, cut
  };
  for (const QuoteCase& c : cases) EXPECT_EQ(Quoted(c.text), c.quoted) << c.text;
}

TEST(Quoted, CutsALongQuoteBetweenCharactersAndEscapes) {
  const std::string sixty(kQuoteLimit, 'x');
  EXPECT_EQ(Quoted(sixty), "\"" + sixty + "\"");
  EXPECT_EQ(Quoted(sixty + "y"), "\"" + sixty + "...\"");
  EXPECT_EQ(Quoted(std::string(1 << 20, 'z')), "\"" + std::string(kQuoteLimit, 'z') + "...\"");
  // An escape that would pass the limit is left out whole, as is a character
  // of several bytes.
  EXPECT_EQ(Quoted(std::string(58, 'x') + "\x1b"), "\"" + std::string(58, 'x') + "...\"");
  EXPECT_EQ(Quoted(std::string(59, 'x') + "\xc3\xa9\xc3\xa9"), "\"" + std::string(59, 'x') + "\xc3\xa9...\"");
  EXPECT_EQ(
      Quoted(std::string(100, '\x01')), "\"" + std::string() + [] {
        std::string s;
        for (int i = 0; i < 15; ++i) s += "\\x01";
        return s;
      }() + "...\"");
  // File names are escaped but never cut.
  const std::string path = "/home/someone/" + std::string(200, 'p') + "/\x1b.vmd";
  EXPECT_EQ(QuotedFileName(path), "\"/home/someone/" + std::string(200, 'p') + "/\\x1b.vmd\"");
}

TEST(EscapedText, IsTheQuoteWithoutQuotesOrCut) {
  const std::string text = std::string(100, 'a') + "\x1b[2J\xc2\x85";
  EXPECT_EQ(EscapedText(text), std::string(100, 'a') + "\\x1b[2J\\u0085");
}

}  // namespace
}  // namespace vm
