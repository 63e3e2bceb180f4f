#pragma once
// The file names of numbered frames: a pattern such as "out/f%05d.png" with
// exactly one %d or %0Nd for the cycle number ("%%" is a percent sign). The
// pattern comes from outside, so it is never handed to printf: it is parsed
// here into the text around the number and the number's width.

#include <cstdint>
#include <optional>
#include <string>

namespace vm {

class FramePattern {
 public:
  // The pattern, or nothing with error set to a one-line reason. The name
  // must end in .bmp or .png, after the number.
  static std::optional<FramePattern> Parse(const std::string& pattern, std::string& error);

  // The name of the frame of cycle n.
  std::string NameOf(std::int32_t n) const;

 private:
  std::string before_, after_;
  int width_ = 0;  // digits, zero-padded; 0 for plain %d
};

}  // namespace vm
