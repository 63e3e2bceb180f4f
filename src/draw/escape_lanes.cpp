#include "draw/escape_lanes.h"

#include "draw/fractal_numbers.h"

namespace vm {
namespace {

#define VM_LANES_INLINE __attribute__((always_inline)) inline

// Vectors of lanes; GCC builds their operations from the instructions of the
// function they are compiled into. The unaligned ones read values from
// wherever they lie.
using Doubles4 = double __attribute__((vector_size(4 * sizeof(double))));
using Int64s4 = std::int64_t __attribute__((vector_size(4 * sizeof(std::int64_t))));
using Floats8 = float __attribute__((vector_size(8 * sizeof(float))));
using Int32s8 = std::int32_t __attribute__((vector_size(8 * sizeof(std::int32_t))));
using UnalignedDoubles4 = double __attribute__((vector_size(4 * sizeof(double)), aligned(alignof(double)), may_alias));
using UnalignedFloats8 = float __attribute__((vector_size(8 * sizeof(float)), aligned(alignof(float)), may_alias));

// (Vectors go by reference: a vector argument or result of a function built
// without AVX would change the calling convention, though all of these are
// inlined.)
VM_LANES_INLINE void LoadLanes(Doubles4& to, const double* at) { to = *reinterpret_cast<const UnalignedDoubles4*>(at); }
VM_LANES_INLINE void LoadLanes(Floats8& to, const float* at) { to = *reinterpret_cast<const UnalignedFloats8*>(at); }

// Whether any lane of a mask is set. The lanes are folded onto the first by
// shuffles, which keeps the mask in its register where reading the lanes one
// by one would go through memory.
VM_LANES_INLINE bool AnyLane(const Int64s4& live) {
  Int64s4 m = live;
  m |= __builtin_shufflevector(m, m, 2, 3, 0, 1);
  m |= __builtin_shufflevector(m, m, 1, 0, 3, 2);
  return m[0] != 0;
}
VM_LANES_INLINE bool AnyLane(const Int32s8& live) {
  Int32s8 m = live;
  m |= __builtin_shufflevector(m, m, 4, 5, 6, 7, 0, 1, 2, 3);
  m |= __builtin_shufflevector(m, m, 2, 3, 0, 1, 6, 7, 4, 5);
  m |= __builtin_shufflevector(m, m, 1, 0, 3, 2, 5, 4, 7, 6);
  return m[0] != 0;
}

// The complex loop on four pixels: for the live lanes, sx = zx^2, sy = zy^2,
// zy = zx zy 2 + ci, zx = sx - sy + cr, count + 1; a lane stays live while
// its squares sum below 4 (a NaN sum stops it, as it stops the scalar loop).
struct ComplexLoop {
  static constexpr int kLanes = 4, kMaxCount = kMaxComplexCount;
  using Lanes = Doubles4;
  using Masks = Int64s4;
  struct Group {
    Lanes zx, zy, cr, ci;
    Masks live, n;  // a live lane's mask is -1
    int steps, at;
  };

  const EscapePoints& p;

  VM_LANES_INLINE void Load(Group& g, int k) const {
    LoadLanes(g.zx, p.zx + k);
    LoadLanes(g.zy, p.zy + k);
    LoadLanes(g.cr, p.cr + k);
    LoadLanes(g.ci, p.ci + k);
    g.live = ~Masks{};  // the squares before the first step are 0
  }
  VM_LANES_INLINE void Step(Group& g) const {
    const Lanes sx = g.zx * g.zx, sy = g.zy * g.zy;
    const Lanes nzy = g.zx * g.zy * 2.0 + g.ci;
    g.zx = sx - sy + g.cr;
    g.zy = nzy;
    g.n -= g.live;
    g.live &= sx + sy < 4.0;
  }
  VM_LANES_INLINE int Scalar(int k) const { return EscapeCount(p.zx[k], p.zy[k], p.cr[k], p.ci[k]); }
};

// The quadratic map on eight pixels, in 32-bit floats: for the live lanes
// one QuadraticMap::Step, written term by term in its order, and count + 1;
// a lane is live while x^2 + y^2 < 100000, tested before each step.
struct MapLoop {
  static constexpr int kLanes = 8, kMaxCount = kMaxMapCount;
  using Lanes = Floats8;
  using Masks = Int32s8;
  struct Group {
    Lanes x, y;
    Masks live, n;
    int steps, at;
  };

  const QuadraticMap& map;
  const MapPoints& p;

  static VM_LANES_INLINE void KeepInside(Group& g) { g.live &= g.x * g.x + g.y * g.y < 100000.0f; }
  VM_LANES_INLINE void Load(Group& g, int k) const {
    LoadLanes(g.x, p.x + k);
    LoadLanes(g.y, p.y + k);
    g.live = ~Masks{};
    KeepInside(g);
  }
  VM_LANES_INLINE void Step(Group& g) const {
    const float* c = map.c;
    const Lanes x = g.x, y = g.y;
    g.x = c[0] + c[1] * x + c[2] * (x * x) + c[3] * x * y + c[4] * y + c[5] * (y * y);
    g.y = c[6] + c[7] * x + c[8] * (x * x) + c[9] * x * y + c[10] * y + c[11] * (y * y);
    g.n -= g.live;
    KeepInside(g);
  }
  VM_LANES_INLINE int Scalar(int k) const { return map.EscapeCount(p.x[k], p.y[k]); }
};

// The pixels in groups of the loop's lanes as long as whole groups are left,
// then the rest one by one with the scalar loop. Three groups are in flight,
// enough independent chains to hide the latency of a step (named, not an
// array, so that they stay in registers). A group is done when none of its
// lanes is live or it has taken the loop's most steps; it then hands out its
// counts and takes the next pixels, so slow pixels do not hold up the rest.
template <class Loop>
class GroupedCounts {
 public:
  using Group = typename Loop::Group;

  VM_LANES_INLINE GroupedCounts(const Loop& loop, int n, std::uint8_t* out)
      : loop_(loop), n_(n), grouped_(n - n % Loop::kLanes), out_(out) {}

  VM_LANES_INLINE void Run() {
    Group a{}, b{}, c{};
    Refill(a);
    Refill(b);
    Refill(c);
    while (busy_ > 0) {
      RetireIfDone(a);
      RetireIfDone(b);
      RetireIfDone(c);
      Step(a);
      Step(b);
      Step(c);
    }
    for (int k = grouped_; k < n_; ++k) out_[k] = static_cast<std::uint8_t>(loop_.Scalar(k));
  }

 private:
  // The next pixels, or none: an idle group has no live lane.
  VM_LANES_INLINE void Refill(Group& g) {
    if (next_ < grouped_) {
      loop_.Load(g, next_);
      g.n = decltype(g.n){};
      g.steps = 0;
      g.at = next_;
      next_ += Loop::kLanes;
      ++busy_;
    } else {
      g.live = decltype(g.live){};
      g.at = -1;
    }
  }
  VM_LANES_INLINE void RetireIfDone(Group& g) {
    if (g.at < 0 || (AnyLane(g.live) && g.steps < Loop::kMaxCount)) return;
    for (int l = 0; l < Loop::kLanes; ++l) out_[g.at + l] = static_cast<std::uint8_t>(g.n[l]);
    --busy_;
    Refill(g);
  }
  VM_LANES_INLINE void Step(Group& g) const {
    loop_.Step(g);
    ++g.steps;
  }

  const Loop& loop_;
  const int n_, grouped_;
  std::uint8_t* const out_;
  int next_ = 0, busy_ = 0;
};

template <class Loop>
VM_LANES_INLINE void CountInGroups(const Loop& loop, int n, std::uint8_t* out) {
  GroupedCounts<Loop>(loop, n, out).Run();
}

// Each loop built for the CPU's base set and, on x86-64, for AVX2.
void ComplexBase(const EscapePoints& p, int n, std::uint8_t* out) { CountInGroups(ComplexLoop{p}, n, out); }
void MapBase(const QuadraticMap& map, const MapPoints& p, int n, std::uint8_t* out) {
  CountInGroups(MapLoop{map, p}, n, out);
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) void ComplexAvx2(const EscapePoints& p, int n, std::uint8_t* out) {
  CountInGroups(ComplexLoop{p}, n, out);
}
__attribute__((target("avx2"))) void MapAvx2(const QuadraticMap& map, const MapPoints& p, int n, std::uint8_t* out) {
  CountInGroups(MapLoop{map, p}, n, out);
}
#endif

#undef VM_LANES_INLINE

}  // namespace

EscapeLanes BestEscapeLanes() {
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx2")) return EscapeLanes::Avx2;
#endif
  return EscapeLanes::Base;
}

void EscapeCounts(EscapeLanes lanes, const EscapePoints& p, int n, std::uint8_t* out) {
#if defined(__x86_64__)
  if (lanes == EscapeLanes::Avx2) return ComplexAvx2(p, n, out);
#endif
  (void)lanes;
  ComplexBase(p, n, out);
}

void MapEscapeCounts(EscapeLanes lanes, const QuadraticMap& map, const MapPoints& p, int n, std::uint8_t* out) {
#if defined(__x86_64__)
  if (lanes == EscapeLanes::Avx2) return MapAvx2(map, p, n, out);
#endif
  (void)lanes;
  MapBase(map, p, n, out);
}

}  // namespace vm
