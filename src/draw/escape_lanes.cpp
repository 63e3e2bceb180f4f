#include "draw/escape_lanes.h"

#include <cstring>

#include "draw/fractal_numbers.h"

namespace vm {
namespace {

constexpr int kLanes = 4, kGroups = 2, kGroupPixels = kLanes * kGroups;

// Four doubles, and four 64-bit masks (all ones for a live lane).
using Lanes = double __attribute__((vector_size(kLanes * sizeof(double))));
using Masks = std::int64_t __attribute__((vector_size(kLanes * sizeof(std::int64_t))));

// A group of pixels from `at`: while a lane's previous squares sum below 4
// (a NaN sum stops it, as it stops the scalar loop), sx = zx^2, sy = zy^2,
// zy = zx zy 2 + ci, zx = sx - sy + cr, and its count grows by 1.
// Always inlined, so each build below compiles it with its own instructions.
__attribute__((always_inline)) inline void CountGroup(const EscapePoints& p, int at, std::uint8_t* out) {
  Lanes zx[kGroups], zy[kGroups], cr[kGroups], ci[kGroups], sx[kGroups], sy[kGroups];
  Masks live[kGroups], n[kGroups];
  for (int g = 0; g < kGroups; ++g) {
    const int k = at + g * kLanes;
    std::memcpy(&zx[g], p.zx + k, sizeof(Lanes));
    std::memcpy(&zy[g], p.zy + k, sizeof(Lanes));
    std::memcpy(&cr[g], p.cr + k, sizeof(Lanes));
    std::memcpy(&ci[g], p.ci + k, sizeof(Lanes));
    sx[g] = sy[g] = Lanes{};
    n[g] = Masks{};
    live[g] = ~Masks{};
  }
  for (int step = 0; step < kMaxComplexCount; ++step) {
    Masks any{};
    for (int g = 0; g < kGroups; ++g) {
      live[g] &= sx[g] + sy[g] < 4.0;
      any |= live[g];
    }
    if (!(any[0] | any[1] | any[2] | any[3])) break;
    for (int g = 0; g < kGroups; ++g) {
      sx[g] = zx[g] * zx[g];
      sy[g] = zy[g] * zy[g];
      const Lanes nzy = zx[g] * zy[g] * 2.0 + ci[g];
      zx[g] = sx[g] - sy[g] + cr[g];
      zy[g] = nzy;
      n[g] -= live[g];  // a live lane's mask is -1
    }
  }
  for (int g = 0; g < kGroups; ++g)
    for (int l = 0; l < kLanes; ++l) out[at + g * kLanes + l] = static_cast<std::uint8_t>(n[g][l]);
}

// The groups, then the pixels left over one by one.
__attribute__((always_inline)) inline void CountAll(const EscapePoints& p, int n, std::uint8_t* out) {
  int k = 0;
  for (; k + kGroupPixels <= n; k += kGroupPixels) CountGroup(p, k, out);
  for (; k < n; ++k) out[k] = static_cast<std::uint8_t>(EscapeCount(p.zx[k], p.zy[k], p.cr[k], p.ci[k]));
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
