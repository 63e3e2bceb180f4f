// The two value types that read their numbers from text: "File" (one integer
// per line of a text file) and "Constant List" (integers separated by spaces).

#include <charconv>
#include <fstream>
#include <string_view>

#include "engine/value_controls.h"
#include "model/errors.h"
#include "model/numbers.h"

namespace vm {
namespace {

constexpr std::size_t kMaxLineLength = 255;  // a line is read into a 255-character string
constexpr int kDosEndOfFile = 0x1A;

// Integer conversion of value texts: leading blanks skipped,
// an optional sign, decimal digits and nothing after them, within 32 bits; the
// setting keeps the low 16 bits.
std::int16_t ConvertInteger(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start != std::string_view::npos) text.remove_prefix(start);
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  std::int32_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size())
    throw FactoryError(ErrorKind::Conversion, "'" + std::string(text) + "' is not a valid integer value");
  return Wrap16(v);
}

}  // namespace

std::int32_t ValuePhase(std::int16_t cycles, std::int32_t cycle) { return Mod(cycle, cycles == 0 ? 1 : cycles); }

std::int16_t ReadValueFileLine(const std::string& path, std::int32_t index) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FactoryError(ErrorKind::FileOpen, "Cannot open " + path);
  std::string line;
  for (std::int32_t i = 0; i < index && in; ++i) std::getline(in, line);
  // A DOS end-of-file mark (Ctrl-Z) ends a text file as the real end does.
  const auto next = in.peek();
  if (next == std::ifstream::traits_type::eof() || next == kDosEndOfFile) return 0;
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > kMaxLineLength) line.resize(kMaxLineLength);
  return ConvertInteger(line);
}

std::int16_t ConstantListItem(const std::string& list, std::int32_t index) {
  std::string_view rest = list;
  for (std::int32_t n = 1; index >= 1; ++n) {
    const std::size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) return 0;
    rest.remove_prefix(start);
    const std::size_t end = std::min(rest.find(' '), rest.size());
    if (n == index) return ConvertInteger(rest.substr(0, end));
    rest.remove_prefix(end);
  }
  return 0;
}

}  // namespace vm
