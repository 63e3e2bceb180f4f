#pragma once
// One cell's step of the screen automata, from the 3 x 3 box around it. Each
// step reads its neighbours through a Screen (CheckedScreen or ScreenBox of
// screen_box.h, which give the same colours where the box applies); the
// "...Checked" forms are the plain reference the fast forms are tested
// against.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "effects/filter_screen.h"
#include "effects/screen_box.h"

namespace vm {

// The three next channel values (r, g, b) of a step before the clamp.
using CellChannels = std::array<int, 3>;

inline int Channel(const RGB& s, int ch) { return ch == 0 ? s.r : (ch == 1 ? s.g : s.b); }

// The next value of one channel from A, B, C: a live A survives only alone
// (A + life change); a dead A is born from two live cells (B + birth change)
// or carries a single live one on (its value + life change).
inline int NextOneDimensional(int a, int b, int c, int threshold, int birthChange, int lifeChange) {
  const bool aAlive = a > threshold, bAlive = b > threshold, cAlive = c > threshold;
  if (aAlive) return bAlive || cAlive ? 0 : Wrap16(a + lifeChange);
  if (bAlive && cAlive) return Wrap16(b + birthChange);
  if (bAlive) return Wrap16(b + lifeChange);
  if (cAlive) return Wrap16(c + lifeChange);
  return 0;
}

// "Cell Automaton 3 Base" from the cells A, B, C at offsets a, b, c:
// threshold P4, birth change P2, life change P3.
template <class Screen>
CellChannels NextCell3(const Screen& s, NeighbourOffset a, NeighbourOffset b, NeighbourOffset c, int threshold,
                       int birthChange, int lifeChange) {
  const RGB ca = s.At(a.dx, a.dy), cb = s.At(b.dx, b.dy), cc = s.At(c.dx, c.dy);
  CellChannels next;
  for (int ch = 0; ch < 3; ++ch)
    next[ch] =
        NextOneDimensional(Channel(ca, ch), Channel(cb, ch), Channel(cc, ch), threshold, birthChange, lifeChange);
  return next;
}

// The parameters of "Cell Automaton 8 Base": a channel is alive above
// threshold; a live cell gains survive with 2 or 3 live neighbours, else
// die; a dead one becomes the largest live neighbour + birth with exactly
// births live neighbours.
struct Cell8Rule {
  int survive, die, birth, threshold, births;
};

// The next value of a channel of value self with `live` live neighbours of
// largest value `largest`.
inline int NextCell8Channel(int self, int live, int largest, const Cell8Rule& r) {
  if (self > r.threshold) return Wrap16(self + (live == 2 || live == 3 ? r.survive : r.die));
  return live == r.births ? Wrap16(largest + r.birth) : self;
}

// The plain step: each neighbour read and tested in turn.
inline CellChannels NextCell8Checked(const CheckedScreen& s, const Cell8Rule& r) {
  const RGB self = s.At(0, 0);
  RGB around[8];
  for (int j = 0; j < 8; ++j) around[j] = s.At(kEightNeighbours[j].dx, kEightNeighbours[j].dy);
  CellChannels next;
  for (int ch = 0; ch < 3; ++ch) {
    int live = 0, largest = 0;
    for (const RGB& n : around) {
      const int v = Channel(n, ch);
      if (v > r.threshold) {
        ++live;
        largest = std::max(largest, v);
      }
    }
    next[ch] = NextCell8Channel(Channel(self, ch), live, largest, r);
  }
  return next;
}

// The step over boxes for many cells of one rule, with no branch that
// depends on the pixels; it gives NextCell8Checked's channels.
#if defined(__SSE2__)
// Every channel at once in the bytes of a vector: byte c + 3k of a box row
// is channel c of its pixel k, so shifting a row by 3 and 6 bytes lines the
// neighbours of each channel up in bytes 0..2. Counts and maxima of bytes
// come out as the integer ones; the rule's 16-bit sums wrap in 16-bit lanes
// as Wrap16 does, and packing to bytes limits to 0..255. The rule's lanes are
// made once.
class Cell8BoxStep {
 public:
  explicit Cell8BoxStep(const Cell8Rule& r)
      : limit_(_mm_set1_epi8(static_cast<char>(std::clamp(r.threshold, 0, 255) ^ 0x80))),
        allLive_(_mm_set1_epi8(static_cast<char>(r.threshold < 0 ? 0xFF : 0))),
        survive_(Lanes(r.survive)),
        die_(Lanes(r.die)),
        birth_(Lanes(r.birth)),
        // A count of births outside 0..8 never comes.
        births_(Lanes(r.births >= 0 && r.births <= 8 ? r.births : -1)),
        selfThreshold_(Lanes(std::clamp(r.threshold, -1, 255))) {}

  // The channels before the limit to 0..255.
  CellChannels Channels(const ScreenBox& s) const {
    alignas(16) std::int16_t out[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(out), Next(s));
    // Memory holds B G R: lanes 0, 1, 2 are channels 2, 1, 0.
    return {out[2], out[1], out[0]};
  }
  // The colour, each channel limited to 0..255.
  __attribute__((always_inline)) RGB Colour(const ScreenBox& s) const {
    const __m128i next = Next(s);
    const std::uint32_t bgr = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(next, next)));
    return {static_cast<std::uint8_t>(bgr >> 16), static_cast<std::uint8_t>(bgr >> 8), static_cast<std::uint8_t>(bgr)};
  }

 private:
  static __m128i Lanes(int v) { return _mm_set1_epi16(static_cast<short>(v)); }
  static __m128i Select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
  }
  // Pixels x - 1, x and x + 1 of a box row (bytes 0..8), the bytes above 0.
  static __m128i Row(const std::uint8_t* atX) {
    std::uint64_t low;
    std::memcpy(&low, atX - 3, 8);
    return _mm_insert_epi16(_mm_cvtsi64_si128(static_cast<long long>(low)), atX[5], 4);
  }
  // Alive: v > threshold; bytes compare signed after flipping the top bit,
  // against the threshold held to 0..255, and every byte lives below 0.
  __m128i Live(__m128i v) const {
    const __m128i flip = _mm_set1_epi8(static_cast<char>(0x80));
    return _mm_or_si128(_mm_cmpgt_epi8(_mm_xor_si128(v, flip), limit_), allLive_);
  }
  // The next channels in 16-bit lanes 0..2 (B, G, R).
  __attribute__((always_inline)) __m128i Next(const ScreenBox& s) const {
    const __m128i above = Row(s.row[0]), centre = Row(s.row[1]), below = Row(s.row[2]);
    const __m128i liveAbove = Live(above), liveCentre = Live(centre), liveBelow = Live(below);
    // Masks are 0 or -1: their sums are minus the counts.
    const __m128i outer = _mm_add_epi8(liveAbove, liveBelow);
    const __m128i sides = _mm_add_epi8(outer, liveCentre);
    const __m128i zero = _mm_setzero_si128();
    const __m128i count =
        _mm_sub_epi8(zero, _mm_add_epi8(_mm_add_epi8(sides, _mm_srli_si128(outer, 3)), _mm_srli_si128(sides, 6)));
    const __m128i outerMax = _mm_max_epu8(_mm_and_si128(above, liveAbove), _mm_and_si128(below, liveBelow));
    const __m128i sidesMax = _mm_max_epu8(outerMax, _mm_and_si128(centre, liveCentre));
    const __m128i largest =
        _mm_max_epu8(_mm_max_epu8(sidesMax, _mm_srli_si128(outerMax, 3)), _mm_srli_si128(sidesMax, 6));
    // The rule in 16-bit lanes: bytes 0..2 widened.
    const __m128i self = _mm_unpacklo_epi8(_mm_srli_si128(centre, 3), zero);
    const __m128i n = _mm_unpacklo_epi8(count, zero), m = _mm_unpacklo_epi8(largest, zero);
    const __m128i twoOrThree = _mm_or_si128(_mm_cmpeq_epi16(n, Lanes(2)), _mm_cmpeq_epi16(n, Lanes(3)));
    const __m128i alive = _mm_add_epi16(self, Select(twoOrThree, survive_, die_));
    const __m128i dead = Select(_mm_cmpeq_epi16(n, births_), _mm_add_epi16(m, birth_), self);
    return Select(_mm_cmpgt_epi16(self, selfThreshold_), alive, dead);
  }

  __m128i limit_, allLive_, survive_, die_, birth_, births_, selfThreshold_;
};
#else
// A channel at a time: the count adds the eight comparisons and the largest
// takes the maximum of the live values, both in pairs so no long chain of
// dependent steps forms (integer sums and maxima come out the same in any
// order), and both outcomes of the rule are computed and one chosen.
class Cell8BoxStep {
 public:
  explicit Cell8BoxStep(const Cell8Rule& r) : r_(r) {}

  CellChannels Channels(const ScreenBox& s) const {
    CellChannels next;
    for (int ch = 0; ch < 3; ++ch) {
      const int byte = 2 - ch;  // B G R in memory
      const std::uint8_t *a = s.row[0] + byte, *b = s.row[1] + byte, *c = s.row[2] + byte;
      const int v[8] = {a[-3], a[0], a[3], b[-3], b[3], c[-3], c[0], c[3]};
      const int t = r_.threshold;
      const int live = ((int{v[0] > t} + int{v[1] > t}) + (int{v[2] > t} + int{v[3] > t})) +
                       ((int{v[4] > t} + int{v[5] > t}) + (int{v[6] > t} + int{v[7] > t}));
      const int largest =
          std::max(std::max(std::max(LiveValue(v[0]), LiveValue(v[1])), std::max(LiveValue(v[2]), LiveValue(v[3]))),
                   std::max(std::max(LiveValue(v[4]), LiveValue(v[5])), std::max(LiveValue(v[6]), LiveValue(v[7]))));
      const int change = live == 2 || live == 3 ? r_.survive : r_.die;
      const int alive = Wrap16(b[0] + change), born = Wrap16(largest + r_.birth);
      const int dead = live == r_.births ? born : b[0];
      next[ch] = b[0] > t ? alive : dead;
    }
    return next;
  }
  RGB Colour(const ScreenBox& s) const {
    const CellChannels next = Channels(s);
    return {static_cast<std::uint8_t>(ClampChannel(next[0])), static_cast<std::uint8_t>(ClampChannel(next[1])),
            static_cast<std::uint8_t>(ClampChannel(next[2]))};
  }

 private:
  // A neighbour's value when it lives, else 0 (which no channel is below).
  int LiveValue(int v) const { return v & -static_cast<int>(v > r_.threshold); }

  Cell8Rule r_;
};
#endif

// The step at (x, y): over the box when all of it is on the canvas.
inline CellChannels NextCell8At(const Canvas& canvas, int index, int x, int y, const Cell8Rule& r) {
  ScreenBox box;
  if (BoxOnCanvas(canvas, index, x, y, box)) return Cell8BoxStep(r).Channels(box);
  return NextCell8Checked(CheckedScreen{canvas, index, x, y}, r);
}

inline int Grey(const RGB& s) { return (s.r + s.g + s.b) / 3; }

// "Cell Automaton Func (F)"'s state: the number of the eight neighbours whose
// grey exceeds neighbourThreshold, plus 9 when the cell's own grey exceeds
// selfThreshold.
template <class Screen>
int FuncCellState(const Screen& s, int selfThreshold, int neighbourThreshold) {
  int n = 0;
  for (const NeighbourOffset o : kEightNeighbours) n += Grey(s.At(o.dx, o.dy)) > neighbourThreshold;
  return n + (Grey(s.At(0, 0)) > selfThreshold ? 9 : 0);
}

}  // namespace vm
