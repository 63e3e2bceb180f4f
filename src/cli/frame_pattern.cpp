/*
 * Splits a frame name pattern once into the text before the number, the text after it and a
 * minimum width, then builds each name by joining these around the cycle number.
 */
#include "cli/frame_pattern.h"

#include "platform/quoted_text.h"

namespace vm {
namespace {

bool EndsWithImageExtension(const std::string& s) {
  if (s.size() < 4) return false;
  std::string ext = s.substr(s.size() - 4);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext == ".bmp" || ext == ".png";
}

// Ten digits hold every cycle number.
constexpr int kMaxWidth = 10;

}  // namespace

std::optional<FramePattern> FramePattern::Parse(const std::string& pattern, std::string& error) {
  FramePattern result;
  bool numbered = false;
  auto fail = [&](const std::string& why) {
    error = "--frames needs a name with one %d or %0Nd and a .bmp or .png ending (" + why + "), not " + Quoted(pattern);
    return std::nullopt;
  };
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // Chosen anew for each character: text goes to before_ until the conversion is met, then to
    // after_.
    std::string& text = numbered ? result.after_ : result.before_;
    if (pattern[i] != '%') {
      text += pattern[i];
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
      text += '%';
      ++i;
      continue;
    }
    if (numbered) return fail("a second conversion");
    std::size_t j = i + 1;
    int width = 0;
    if (j < pattern.size() && pattern[j] == '0') {
      ++j;
      const std::size_t digits = j;
      // Stopping once width passes 10 keeps a long run of digits from overflowing the int:
      // "%0123d" stops at 12 and is refused.
      while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && width <= kMaxWidth)
        width = width * 10 + (pattern[j++] - '0');
      if (j == digits || width < 1 || width > kMaxWidth) return fail("the width is 1 to 10 digits");
    }
    if (j >= pattern.size() || pattern[j] != 'd') return fail("only %d and %0Nd are allowed");
    result.width_ = width;
    numbered = true;
    i = j;
  }
  if (!numbered) return fail("no %d");
  // Only the text after the number is tested, so "f.png%d" fails although it holds an ending.
  if (!EndsWithImageExtension(result.after_)) return fail("no .bmp or .png ending after the number");
  return result;
}

std::string FramePattern::NameOf(std::int32_t n) const {
  std::string digits = std::to_string(n);
  // The width is a minimum: with %03d, 7 becomes 007 and 1234 stays whole.
  if (static_cast<int>(digits.size()) < width_) digits.insert(0, width_ - digits.size(), '0');
  return before_ + digits + after_;
}

}  // namespace vm
