#pragma once
// A cache of the parts of a separable per-pixel term that depend on one
// coordinate only: a column's part is the same for every pixel of the
// column, a row's for every pixel of the row. Slots are picked by the
// coordinate, and each holds the full key its value was built from (the
// start value, the level's parameters it used), so a slot whose key differs
// is rebuilt: parameters that change between rounds or between pixels, or a
// second level sharing the cache, can never read a stale value.

#include <cstdint>
#include <cstring>
#include <vector>

namespace vm {

// The bits of a float, for keys: the same bits are the same value, so
// whatever is computed from it is the same too.
inline std::uint32_t FloatBits(float v) {
  std::uint32_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

template <class Key, class Value>
class CoordinateCache {
 public:
  // 2048 slots: a canvas up to 2048 pixels wide keeps every column of a row
  // scan, and a column-wise scan every row.
  static constexpr int kSlots = 2048;

  // The value for key in the slot of coordinate; build(value) fills it
  // afresh when the slot holds another key. A build that throws leaves the
  // slot empty.
  template <class Build>
  Value& Get(int coordinate, const Key& key, Build&& build) {
    if (slots_.empty()) slots_.resize(kSlots);
    Slot& s = slots_[static_cast<unsigned>(coordinate) & (kSlots - 1)];
    if (!s.filled || !(s.key == key)) {
      s.filled = false;
      s.key = key;
      build(s.value);
      s.filled = true;
    }
    return s.value;
  }

 private:
  struct Slot {
    bool filled = false;
    Key key{};
    Value value{};
  };
  std::vector<Slot> slots_;
};

}  // namespace vm
