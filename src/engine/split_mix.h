#pragma once
// The generator of the choices that make random modules and mutations. It is
// not the module's random generator: its draws are no part of any module's
// output order, and a seed must mean the same choices on every machine.

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace vm {

// SplitMix64 (Steele, Lea and Flood): a fixed, tiny generator whose output is
// defined by its arithmetic alone, so a seed means the same module everywhere.
class SplitMix64 {
 public:
  explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // lo .. hi inclusive; the tiny modulo bias does not matter for choices.
  int Between(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1)); }
  bool Chance(int percent) { return Between(1, 100) <= percent; }
  // One of the values, each as likely as its weight.
  template <class T>
  T Weighted(std::initializer_list<std::pair<T, int>> choices) {
    int total = 0;
    for (const auto& c : choices) total += c.second;
    int pick = Between(0, total - 1);
    for (const auto& c : choices) {
      if (pick < c.second) return c.first;
      pick -= c.second;
    }
    return choices.begin()->first;
  }

 private:
  std::uint64_t state_;
};

}  // namespace vm
