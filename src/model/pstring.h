#pragma once
// Length-prefixed string as stored in the records: one length byte, then up
// to N characters. The bytes behind the length are kept exactly as read, so a
// record written back is byte-identical even where the characters after the
// length hold leftovers.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vm {

#pragma pack(push, 1)
template <std::size_t N>
struct PString {
  static_assert(N > 0 && N <= 255);
  std::uint8_t len;
  char chars[N];

  // The text; a stored length above N is read as N.
  std::string str() const { return std::string(chars, std::min<std::size_t>(len, N)); }
  // Stores at most N characters; the bytes after the new length are left alone.
  void set(std::string_view text) {
    const std::size_t n = std::min(text.size(), N);
    std::memcpy(chars, text.data(), n);
    len = static_cast<std::uint8_t>(n);
  }
  static constexpr std::size_t capacity = N;
};
#pragma pack(pop)

}  // namespace vm
