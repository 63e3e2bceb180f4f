#include "draw/escape_lanes.h"

#include <cstring>

#include "draw/fractal_numbers.h"

namespace vm {
namespace {

constexpr int kLanes = 4;

// Four doubles, and four 64-bit masks (all ones for a live lane).
using Lanes = double __attribute__((vector_size(kLanes * sizeof(double))));
using Masks = std::int64_t __attribute__((vector_size(kLanes * sizeof(std::int64_t))));
// Four doubles read from wherever they lie.
using UnalignedLanes = double __attribute__((vector_size(kLanes * sizeof(double)), aligned(alignof(double)), may_alias));

// Four pixels in lanes. A step, for the live lanes: sx = zx^2, sy = zy^2,
// zy = zx zy 2 + ci, zx = sx - sy + cr, count + 1; a lane stays live while
// its squares sum below 4 (a NaN sum stops it, as it stops the scalar loop).
// The group is done when no lane is live or it has taken 255 steps; it then
// hands its counts out and takes the next four pixels, so a group of slow
// pixels does not hold up the others.
struct Group {
  Lanes zx, zy, cr, ci;
  Masks live, n;
  int steps;
  int at;  // the first of its pixels, or -1 once no pixels are left for it

  __attribute__((always_inline)) void Load(const EscapePoints& p, int k) {
    zx = *reinterpret_cast<const UnalignedLanes*>(p.zx + k);
    zy = *reinterpret_cast<const UnalignedLanes*>(p.zy + k);
    cr = *reinterpret_cast<const UnalignedLanes*>(p.cr + k);
    ci = *reinterpret_cast<const UnalignedLanes*>(p.ci + k);
    live = ~Masks{};
    n = Masks{};
    steps = 0;
    at = k;
  }
  // The lanes folded onto the first by shuffles, which keeps the mask in its
  // register where reading the lanes one by one would go through memory.
  __attribute__((always_inline)) bool Done() const {
    const Masks half = live | __builtin_shufflevector(live, live, 2, 3, 0, 1);
    const Masks all = half | __builtin_shufflevector(half, half, 1, 0, 3, 2);
    return all[0] == 0 || steps == kMaxComplexCount;
  }
  __attribute__((always_inline)) void Step() {
    const Lanes sx = zx * zx, sy = zy * zy;
    const Lanes nzy = zx * zy * 2.0 + ci;
    zx = sx - sy + cr;
    zy = nzy;
    n -= live;  // a live lane's mask is -1
    live &= sx + sy < 4.0;
    ++steps;
  }
};

// The pixels in groups of four as long as whole groups are left, three
// groups in flight (named, not an array, so that they stay in registers),
// then the rest one by one. Always inlined, so each build below compiles it
// with its own instructions.
__attribute__((always_inline)) inline void CountAll(const EscapePoints& p, int n, std::uint8_t* out) {
  const int grouped = n - n % kLanes;
  int next = 0, busy = 0;
  // Gives the group the next four pixels, or leaves it idle (no live lane).
  auto refill = [&](Group& g) __attribute__((always_inline)) {
    if (next < grouped) {
      g.Load(p, next);
      next += kLanes;
      ++busy;
    } else {
      g.at = -1;
      g.live = Masks{};
    }
  };
  auto retireIfDone = [&](Group& g) __attribute__((always_inline)) {
    if (g.at < 0 || !g.Done()) return;
    for (int l = 0; l < kLanes; ++l) out[g.at + l] = static_cast<std::uint8_t>(g.n[l]);
    --busy;
    refill(g);
  };
  Group a{}, b{}, c{};
  refill(a);
  refill(b);
  refill(c);
  while (busy > 0) {
    retireIfDone(a);
    retireIfDone(b);
    retireIfDone(c);
    a.Step();
    b.Step();
    c.Step();
  }
  for (int k = grouped; k < n; ++k) out[k] = static_cast<std::uint8_t>(EscapeCount(p.zx[k], p.zy[k], p.cr[k], p.ci[k]));
}

void CountBase(const EscapePoints& p, int n, std::uint8_t* out) { CountAll(p, n, out); }

#if defined(__x86_64__)
__attribute__((target("avx2"))) void CountAvx2(const EscapePoints& p, int n, std::uint8_t* out) { CountAll(p, n, out); }
#endif

}  // namespace

EscapeLanes BestEscapeLanes() {
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx2")) return EscapeLanes::Avx2;
#endif
  return EscapeLanes::Base;
}

void EscapeCounts(EscapeLanes lanes, const EscapePoints& p, int n, std::uint8_t* out) {
#if defined(__x86_64__)
  if (lanes == EscapeLanes::Avx2) return CountAvx2(p, n, out);
#endif
  (void)lanes;
  CountBase(p, n, out);
}

}  // namespace vm
