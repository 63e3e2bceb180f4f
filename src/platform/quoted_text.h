#pragma once
// Outside text in a message: a line of a file, a word or a name a file holds,
// an argument, a file name. A file can carry any bytes, and a message may end
// on a terminal, so no such text reaches a message as it is: control
// characters (and bytes that are not UTF-8) become escapes that show what
// they were, and a long quote is cut.

#include <cstddef>
#include <string>
#include <string_view>

namespace vm {

// Where a quote is cut: at most this many characters of the escaped text,
// then "...".
inline constexpr std::size_t kQuoteLimit = 60;
// The limit of a quote never cut (a file name, which the user needs whole).
inline constexpr std::size_t kWholeQuote = static_cast<std::size_t>(-1);

// The text with every control character written as an escape: \n, \r, \t,
// \\xNN for the other C0 controls, DEL and bytes that are not UTF-8, and
// \\u00NN for the C1 controls; everything else as it is.
std::string EscapedText(std::string_view text);

// The escaped text between double quotes, cut after `limit` characters
// (never inside an escape or a character) with "..." before the closing quote.
std::string Quoted(std::string_view text, std::size_t limit = kQuoteLimit);
inline std::string QuotedFileName(std::string_view path) { return Quoted(path, kWholeQuote); }

}  // namespace vm
