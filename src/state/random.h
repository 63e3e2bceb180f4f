#pragma once
// The program-wide random generator. Its sequence is part of the output: every
// part that draws random numbers uses the one instance of its module, and the
// order of the draws decides the picture.

#include <cstdint>

namespace vm {

struct ClockTime;

class RandomGenerator {
 public:
  void Seed(std::uint32_t seed) { seed_ = seed; }
  std::uint32_t seed() const { return seed_; }

  // Low 16 bits = hour x 256 + minute, high 16 bits = second x 256 + hundredths.
  static std::uint32_t SeedFromClock(const ClockTime& t);

  // 0 .. n - 1 (0 when n is 0). n is a 16-bit word: a negative int16 reads as
  // its unsigned value, as a 16-bit word does.
  std::int32_t Random(std::int32_t n) {
    Advance();
    const std::uint64_t range = static_cast<std::uint16_t>(n);
    return static_cast<std::int32_t>((static_cast<std::uint64_t>(seed_) * range) >> 32);
  }

  // A real in [0, 1): (seed as signed 32-bit + 2^31) / 2^32.
  double RandomReal() {
    Advance();
    return (static_cast<double>(static_cast<std::int32_t>(seed_)) + 2147483648.0) / 4294967296.0;
  }

 private:
  void Advance() { seed_ = seed_ * 134775813u + 1u; }
  std::uint32_t seed_ = 0;
};

}  // namespace vm
