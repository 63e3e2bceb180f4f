#include "platform/quoted_text.h"

#include <cstdint>
#include <cstdio>

namespace vm {
namespace {

// The length of the UTF-8 character starting at text[i], 0 when the bytes
// there are no well-formed character (a stray continuation byte, an overlong
// or cut sequence, a surrogate or a value past U+10FFFF).
std::size_t CharacterLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t lead = byte(i);
  if (lead < 0x80) return 1;
  std::size_t n = 0;
  std::uint32_t value = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
    value = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    value = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    value = lead & 0x07u;
  } else {
    return 0;
  }
  if (i + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte(i + k) & 0x3Fu);
  }
  static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[n] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  return n;
}

// Appends the character at text[i] as shown, escaped where it must be;
// returns the number of bytes of text it took.
std::size_t AppendShown(std::string& out, std::string_view text, std::size_t i) {
  char escape[8];
  const auto c = static_cast<std::uint8_t>(text[i]);
  const std::size_t n = CharacterLength(text, i);
  if (n == 1 && c >= 0x20 && c != 0x7F) {
    out += text[i];
  } else if (c == '\n') {
    out += "\\n";
  } else if (c == '\r') {
    out += "\\r";
  } else if (c == '\t') {
    out += "\\t";
  } else if (n == 2 && c == 0xC2 && static_cast<std::uint8_t>(text[i + 1]) < 0xA0) {
    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(static_cast<std::uint8_t>(text[i + 1])));
    out += escape;
  } else if (n > 1) {
    out.append(text.substr(i, n));
  } else {
    std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(c));
    out += escape;
    return 1;
  }
  return n == 0 ? 1 : n;
}

// Characters in the shown text: UTF-8 lead bytes and single bytes.
std::size_t ShownLength(std::string_view shown) {
  std::size_t n = 0;
  for (char c : shown) n += (static_cast<std::uint8_t>(c) & 0xC0) != 0x80;
  return n;
}

}  // namespace

std::string EscapedText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) i += AppendShown(out, text, i);
  return out;
}

std::string Quoted(std::string_view text, std::size_t limit) {
  std::string out = "\"";
  std::size_t shown = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::string piece;
    const std::size_t taken = AppendShown(piece, text, i);
    const std::size_t length = ShownLength(piece);
    if (limit != kWholeQuote && shown + length > limit) {
      out += "...";
      break;
    }
    out += piece;
    shown += length;
    i += taken;
  }
  out += '"';
  return out;
}

}  // namespace vm
