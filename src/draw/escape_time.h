#pragma once
// Iteration counts of the escape-time draw types, computed ahead of the
// pipeline. A count depends only on the pixel's place in the rectangle and on
// values fixed for the round, so the counts of a block of pixels are computed
// first, on the calling thread and the program's worker pool, and then handed
// to the pipeline one by one in the order a plain loop would visit them
// (columns outer, rows inner), or, where the pipeline would only write them,
// written on the thread that counted them (ForEachFilledCountWrittenAnywhere).
// The draw types fill the counts in vector lanes
// (ForEachFilledCount with escape_lanes.h); ForEachEscapeCount takes a count
// per pixel, and its CountPath::Plain is the plain loop, kept as the
// reference the tests compare the threaded pass against. Both check the
// cycle's deadline while they count: the plain loop once per column, the
// threads once per chunk.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "state/cycle_cancel.h"

namespace vm {

enum class CountPath { Plain, Parallel };

// Pixels per block: bounds the memory of a huge rectangle and lets the first
// pixels reach the pipeline before the whole rectangle is computed.
constexpr std::int64_t kCountBlockPixels = std::int64_t{1} << 20;

// Runs work(begin, end) over [0, n) in chunks on the calling thread and the
// program's worker pool (platform/worker_pool.h); small ranges run on the
// calling thread alone. Once the cycle's deadline has passed no thread starts
// another chunk, and when all have stopped the call throws CycleAbandoned on
// the calling thread. No pool thread calls work once the call has returned.
void ParallelRanges(std::int64_t n, void (*work)(void* context, std::int64_t begin, std::int64_t end) noexcept,
                    void* context, const CycleCancel& cancel);

// The pixels of a columns x rows rectangle in the plain loop's order: index
// = column * rows + row. The indices [first, first + n) as runs down one
// column each: run(column, row, k, length) stands for the pixels k .. k +
// length - 1 of the range, rows row .. row + length - 1 of the column. So no
// pixel pays a division, or a test for the end of its column.
template <class RunFn>
void ForEachColumnRun(std::int64_t first, std::int64_t n, int rows, RunFn run) {
  int column = static_cast<int>(first / rows), row = static_cast<int>(first % rows);
  for (std::int64_t k = 0; k < n; row = 0, ++column) {
    const int length = static_cast<int>(std::min<std::int64_t>(rows - row, n - k));
    run(column, row, k, length);
    k += length;
  }
}

// The threaded pass: fill(first, n, out) writes the counts of the n pixels
// from index `first` to out[0 .. n) (on any thread, for any part of the
// rectangle); feed(column, row, count) runs on the calling thread in
// column-major order.
template <class FillFn, class FeedFn>
void ForEachFilledCount(int columns, int rows, FillFn fill, FeedFn feed, const CycleCancel& cancel) {
  if (columns <= 0 || rows <= 0) return;
  const std::int64_t total = std::int64_t{columns} * rows;
  std::vector<std::uint8_t> counts(static_cast<std::size_t>(std::min(total, kCountBlockPixels)));
  struct Block {
    FillFn& fill;
    std::uint8_t* out;
    std::int64_t first;
  };
  for (std::int64_t first = 0; first < total; first += kCountBlockPixels) {
    const std::int64_t size = std::min(kCountBlockPixels, total - first);
    Block block{fill, counts.data(), first};
    ParallelRanges(
        size,
        [](void* context, std::int64_t begin, std::int64_t end) noexcept {
          Block& b = *static_cast<Block*>(context);
          b.fill(b.first + begin, static_cast<int>(end - begin), b.out + begin);
        },
        &block, cancel);
    ForEachColumnRun(first, size, rows, [&](int column, int row, std::int64_t k, int length) {
      const std::uint8_t* n = counts.data() + k;
      for (int r = 0; r < length; ++r) feed(column, row + r, n[r]);
    });
  }
}

// The whole round split over the threads: each chunk of the rectangle is
// counted and then written by write(column, row, count) on the thread that
// took it, chunks in any order and at once. Exact only for writes that touch
// their own pixel and nothing else, every pixel of the rectangle being a
// different one: then the order of the writes cannot show. A pixel that goes
// through the effect pipeline can show it (effects read the canvas others
// wrote, draw from the one random generator, move pixels, count the work of
// the cycle and keep the flow state of the last pixel), so such rounds feed
// their pixels on the calling thread in order (ForEachFilledCount).
template <class FillFn, class WriteFn>
void ForEachFilledCountWrittenAnywhere(int columns, int rows, FillFn fill, WriteFn write, const CycleCancel& cancel) {
  if (columns <= 0 || rows <= 0) return;
  struct Round {
    FillFn& fill;
    WriteFn& write;
    int rows;
  } round{fill, write, rows};
  ParallelRanges(
      std::int64_t{columns} * rows,
      [](void* context, std::int64_t begin, std::int64_t end) noexcept {
        constexpr int kPiece = 1024;  // counts kept on the stack between the two steps
        const Round& r = *static_cast<const Round*>(context);
        std::uint8_t counts[kPiece];
        for (std::int64_t first = begin; first < end; first += kPiece) {
          const int n = static_cast<int>(std::min<std::int64_t>(kPiece, end - first));
          r.fill(first, n, counts);
          ForEachColumnRun(first, n, r.rows, [&](int column, int row, std::int64_t k, int length) {
            for (int i = 0; i < length; ++i) r.write(column, row + i, counts[k + i]);
          });
        }
      },
      &round, cancel);
}

// count(column, row) -> iteration count (0 ... 255), a pure function;
// feed(column, row, count) runs on the calling thread in column-major order.
template <class CountFn, class FeedFn>
void ForEachEscapeCount(int columns, int rows, CountFn count, FeedFn feed, const CycleCancel& cancel,
                        CountPath path = CountPath::Parallel) {
  if (columns <= 0 || rows <= 0) return;
  if (path == CountPath::Plain) {
    for (int c = 0; c < columns; ++c) {
      cancel.ThrowIfAbandoned();
      for (int r = 0; r < rows; ++r) feed(c, r, count(c, r));
    }
    return;
  }
  ForEachFilledCount(
      columns, rows,
      [&count, rows](std::int64_t first, int n, std::uint8_t* out) {
        ForEachColumnRun(first, n, rows, [&](int column, int row, std::int64_t k, int length) {
          for (int r = 0; r < length; ++r) out[k + r] = static_cast<std::uint8_t>(count(column, row + r));
        });
      },
      feed, cancel);
}

}  // namespace vm
