#pragma once
// The reference loops the paired benchmarks set the project's work against:
// an AVX2 escape loop of two interleaved vectors (on one thread, or on every
// hardware thread of a persistent spinning pool), an integer 3 x 3 box blur of
// a 24-bit image. A reference is
// a fair yardstick only while it is as fast as the tuned loop it stands for;
// yardstick_bench times each one alone so that this can be checked.

#include <immintrin.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace vm {

// A view of the escape loop: pixel (c, r) starts at (c dx + left, r dy + top),
// as z for a Julia set (with the constant c) or as c for the Mandelbrot set.
struct ReferenceView {
  double left, top, dx, dy;
  bool julia;
  double cr = 0.11030, ci = -0.67030;
};

// Eight counts of one row from column `first`, into out. Each lane
// takes the scalar loop's operations (no multiply-add) and counts the steps
// at which its previous squares are below 4, until all lanes are at 4 or
// more or 255 steps are done. On the views of the benchmarks an escaped
// iterate only grows, so this is the scalar count.
__attribute__((target("avx2"))) inline void ReferenceCountEight(const ReferenceView& v, int first, int row,
                                                                std::uint8_t* out) {
  const __m256d lane = _mm256_set_pd(3.0, 2.0, 1.0, 0.0), four = _mm256_set1_pd(4.0);
  const __m256d y = _mm256_set1_pd(row * v.dy + v.top);
  const __m256d xa = _mm256_add_pd(_mm256_mul_pd(_mm256_add_pd(_mm256_set1_pd(first), lane), _mm256_set1_pd(v.dx)),
                                   _mm256_set1_pd(v.left));
  const __m256d xb = _mm256_add_pd(_mm256_mul_pd(_mm256_add_pd(_mm256_set1_pd(first + 4), lane), _mm256_set1_pd(v.dx)),
                                   _mm256_set1_pd(v.left));
  const __m256d zero = _mm256_setzero_pd();
  __m256d zxa = v.julia ? xa : zero, zya = v.julia ? y : zero;
  __m256d zxb = v.julia ? xb : zero, zyb = zya;
  const __m256d cra = v.julia ? _mm256_set1_pd(v.cr) : xa, crb = v.julia ? cra : xb;
  const __m256d ci = v.julia ? _mm256_set1_pd(v.ci) : y;
  __m256d sxa = zero, sya = zero, sxb = zero, syb = zero;
  __m256i na = _mm256_setzero_si256(), nb = na;
  for (int k = 0; k < 255; ++k) {
    const __m256d liveA = _mm256_cmp_pd(_mm256_add_pd(sxa, sya), four, _CMP_LT_OQ);
    const __m256d liveB = _mm256_cmp_pd(_mm256_add_pd(sxb, syb), four, _CMP_LT_OQ);
    if (_mm256_movemask_pd(_mm256_or_pd(liveA, liveB)) == 0) break;
    // The masks are -1 in the live lanes.
    na = _mm256_sub_epi64(na, _mm256_castpd_si256(liveA));
    nb = _mm256_sub_epi64(nb, _mm256_castpd_si256(liveB));
    sxa = _mm256_mul_pd(zxa, zxa);
    sxb = _mm256_mul_pd(zxb, zxb);
    sya = _mm256_mul_pd(zya, zya);
    syb = _mm256_mul_pd(zyb, zyb);
    const __m256d pa = _mm256_mul_pd(zxa, zya), pb = _mm256_mul_pd(zxb, zyb);
    zxa = _mm256_add_pd(_mm256_sub_pd(sxa, sya), cra);
    zxb = _mm256_add_pd(_mm256_sub_pd(sxb, syb), crb);
    zya = _mm256_add_pd(_mm256_add_pd(pa, pa), ci);
    zyb = _mm256_add_pd(_mm256_add_pd(pb, pb), ci);
  }
  alignas(32) std::int64_t counts[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(counts), na);
  _mm256_store_si256(reinterpret_cast<__m256i*>(counts + 4), nb);
  for (int l = 0; l < 8; ++l) out[l] = static_cast<std::uint8_t>(counts[l]);
}

// The counts of rows [begin, end) of a 1024-column view.
__attribute__((target("avx2"))) inline void ReferenceCountRows(const ReferenceView& v, int begin, int end,
                                                               std::uint8_t* out) {
  for (int row = begin; row < end; ++row)
    for (int c = 0; c < 1024; c += 8) ReferenceCountEight(v, c, row, out + row * 1024 + c);
}

// The sum of the counts of a 1024 x 768 view (its iterations).
inline long SumOfCounts(const std::vector<std::uint8_t>& counts) {
  long total = 0;
  for (const std::uint8_t n : counts) total += n;
  return total;
}

// Threads started once that spin between jobs, so a job costs a cache-line
// hand-off rather than a wake-up; the calling thread works as worker 0. Only
// for the duration of one benchmark: its threads spin while it lives.
class SpinningPool {
 public:
  explicit SpinningPool(int threads) : size_(std::max(1, threads)) {
    for (int w = 1; w < size_; ++w) workers_.emplace_back([this, w] { Serve(w); });
  }
  SpinningPool(const SpinningPool&) = delete;
  SpinningPool& operator=(const SpinningPool&) = delete;
  ~SpinningPool() {
    stop_.store(true, std::memory_order_relaxed);
    for (std::thread& t : workers_) t.join();
  }
  int size() const { return size_; }

  // job(worker) on every worker at once; returns when all are done.
  void Run(const std::function<void(int)>& job) {
    job_ = &job;
    unfinished_.store(size_ - 1, std::memory_order_relaxed);
    generation_.fetch_add(1, std::memory_order_release);
    job(0);
    while (unfinished_.load(std::memory_order_acquire) != 0) _mm_pause();
  }

 private:
  void Serve(int worker) {
    std::uint64_t done = 0;
    for (;;) {
      std::uint64_t g;
      while ((g = generation_.load(std::memory_order_acquire)) == done) {
        if (stop_.load(std::memory_order_relaxed)) return;
        _mm_pause();
      }
      done = g;
      (*job_)(worker);
      unfinished_.fetch_sub(1, std::memory_order_release);
    }
  }

  int size_;
  std::vector<std::thread> workers_;
  const std::function<void(int)>* job_ = nullptr;
  std::atomic<std::uint64_t> generation_{0};
  std::atomic<int> unfinished_{0};
  std::atomic<bool> stop_{false};
};

// The processors this process may run on (all, or those taskset leaves it).
inline int UsableThreads() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// The counts of all 768 rows on the pool's workers, a row at a time from a
// shared counter (the rows inside the set cost far more than those outside).
inline void ReferenceCountThreaded(SpinningPool& pool, const ReferenceView& v, std::uint8_t* out) {
  std::atomic<int> next{0};
  pool.Run([&](int) {
    for (int row; (row = next.fetch_add(1, std::memory_order_relaxed)) < 768;) ReferenceCountRows(v, row, row + 1, out);
  });
}

// A w x h image of 3 bytes a pixel, rows of 3 w bytes.
struct ReferenceImage {
  ReferenceImage(int w, int h) : w(w), h(h), in(std::size_t(3) * w * h), out(in.size()), columnSums(3 * w) {}

  // out = the mean (truncated) of the 3 x 3 box of in around each byte of a
  // channel, over the interior: per row, the 3 rows' sums of each byte, then
  // the sums of 3 neighbouring pixels' column sums.
  void BoxBlur() {
    const int stride = 3 * w;
    for (int y = 1; y < h - 1; ++y) {
      const std::uint8_t* above = &in[std::size_t(y - 1) * stride];
      const std::uint8_t* here = above + stride;
      const std::uint8_t* below = here + stride;
      for (int i = 0; i < stride; ++i) columnSums[i] = static_cast<std::uint16_t>(above[i] + here[i] + below[i]);
      std::uint8_t* o = &out[std::size_t(y) * stride];
      for (int i = 3; i < stride - 3; ++i)
        o[i] = static_cast<std::uint8_t>((columnSums[i - 3] + columnSums[i] + columnSums[i + 3]) / 9);
    }
  }

  int w, h;
  std::vector<std::uint8_t> in, out;
  std::vector<std::uint16_t> columnSums;
};

}  // namespace vm
