#pragma once
// The drawing history: a ring of 200 drawn rounds, each drawn again as an
// erase once its due cycle comes. Shared by all factories of a module.

#include <array>
#include <cstdint>

namespace vm {

struct TFactory;

struct HistoryEntry {
  std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::int32_t DueCycle = 0;    // 0 is never due
  TFactory* factory = nullptr;  // the factory whose blocks are replayed
};

struct DrawingHistory {
  static constexpr int kEntries = 200;

  std::int32_t HistoryCycle = 0;
  std::int16_t HistoryWriteIndex = 0;
  std::array<HistoryEntry, kEntries> Entries{};

  // Run: all entries zero, the clock at 1.
  void Reset() {
    Entries.fill(HistoryEntry{});
    HistoryWriteIndex = 0;
    HistoryCycle = 1;
  }
  // A deleted factory's entries must never be replayed.
  void Forget(const TFactory* f) {
    for (HistoryEntry& e : Entries)
      if (e.factory == f) e = HistoryEntry{};
  }
};

}  // namespace vm
